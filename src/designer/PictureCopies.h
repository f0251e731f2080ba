// Copies of a race's own pictures beside its race file, for a race saved into a
// folder from which its race file could not name them (a path with characters
// outside Windows-1252, or longer than the record holds). The copies lie in the
// race file's folder and are named relative to it, so the race and its pictures
// are one folder that can be moved and shared whatever language its folders use.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "race/RaceRecord.h"

namespace vh {

// The pictures made for one save: removed again when the save fails.
class PictureCopies {
 public:
  // Makes the race's custom picture paths (taken from raceFolder) those of a race
  // file in folder, copying into folder each picture that lies outside it or that a race file
  // there could not name where it is. A copy
  // takes the picture's own name when a race file can hold it, else one made from
  // the race file's name (raceFileStem: "ZorgonS.bmp", "ZorgonL.bmp"); a file of
  // that name with other bytes is never replaced ("ZorgonS-2.bmp"), one with the
  // same bytes is taken as the copy. Throws FileError, the copies made so far
  // removed and the race unchanged.
  PictureCopies(RaceRecord& race, const std::filesystem::path& raceFolder, const std::filesystem::path& folder,
                std::string_view raceFileStem);
  // Removes the files this made; a picture that was there already stays.
  void Remove() noexcept;

  const std::vector<std::filesystem::path>& Made() const { return made_; }

 private:
  std::vector<std::filesystem::path> made_;
};

}  // namespace vh
