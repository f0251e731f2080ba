// The race files of a folder as a list of them finds them: every entry whose name
// ends in ".rac" in any case, read without ever being written (an old layout is
// converted in memory only), and each file that cannot be read kept with the
// reason, so that a list never leaves one out without saying why.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "race/RaceRecord.h"

namespace vh {

// True for a name ending in ".rac", whatever the case of its letters.
bool HasRaceFileExtension(const std::filesystem::path& file);

// The entries of the folder (not of its subfolders) that HasRaceFileExtension
// names, whatever they are, in sorted order. Throws FileError naming the folder
// when it cannot be listed.
std::vector<std::filesystem::path> RaceFilesIn(const std::filesystem::path& folder);

// One file of a folder: its race, or why it is not one.
struct RaceFileReading {
  std::filesystem::path file;
  std::optional<RaceRecord> race;
  std::string problem;  // empty when race holds the file's race
};

// Reads the file as a race file of any layout; the file is never changed.
RaceFileReading ReadRaceFileOnly(const std::filesystem::path& file);

}  // namespace vh
