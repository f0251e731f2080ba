#include "designer/PictureCopies.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "race/CustomPicture.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// Pictures are bitmaps of 290x322 at the most; anything far larger is none.
constexpr std::uintmax_t kMaxPictureSize = 16u << 20;

bool Inside(const fs::path& folder, const fs::path& file) {
  const auto relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

// The names a copy may take, in order: the picture's own, then the race file's with
// "S" or "L", then a plain one; each as it is, then "-2", "-3"... before its extension.
std::vector<std::string> CandidateNames(const fs::path& picture, std::string_view raceFileStem, char size) {
  const auto extension = PathToUtf8(picture.extension());
  std::vector<std::string> stems = {PathToUtf8(picture.stem()), std::string(raceFileStem) + size,
                                    size == 'S' ? "SmallPicture" : "LargePicture"};
  std::vector<std::string> names;
  for (const auto& ext : {extension, std::string(".bmp")}) {
    for (const auto& stem : stems) {
      if (stem.empty() || stem == std::string(1, size)) continue;
      names.push_back(stem + ext);
    }
  }
  return names;
}

// A file in folder that holds bytes and that a race file there can name: one that
// holds them already, or a name that is free.
std::optional<fs::path> CopyPlace(const fs::path& folder, const std::vector<std::string>& names, const Bytes& bytes,
                                  bool& existing) {
  for (int n = 1; n <= 99; ++n) {
    for (const auto& name : names) {
      auto stem = PathFromUtf8(name).stem();
      const auto extension = PathFromUtf8(name).extension();
      if (n > 1) stem += "-" + std::to_string(n);
      const auto file = folder / (stem.native() + extension.native());
      if (!PictureTextFor(folder, file)) continue;
      std::error_code error;
      if (!fs::exists(fs::symlink_status(file, error))) {
        existing = false;
        return file;
      }
      if (IsRegularFile(file) && ReadFileBytes(file, kMaxPictureSize) == bytes) {
        existing = true;
        return file;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

PictureCopies::PictureCopies(RaceRecord& race, const fs::path& raceFolder, const fs::path& folder,
                             std::string_view raceFileStem) {
  auto copied = race;
  std::map<fs::path, fs::path> copies;  // picture, its copy: one copy of a picture both sizes use
  try {
    for (const auto& [flag, path, size] : {std::tuple{race.SmallPicDefault, &copied.SmallPicPath, 'S'},
                                           std::tuple{race.LargePicDefault, &copied.LargePicPath, 'L'}}) {
      if (flag == kDefaultPicture) continue;
      const auto picture = PicturePathFile(raceFolder, *path);
      if (!picture) continue;
      const auto text = PictureTextFor(folder, *picture);
      if (!IsRegularFile(*picture) || (text && Inside(folder, *picture))) {
        // Named from the new folder where it is; a missing picture stays missing.
        if (!text || !SetPaddedText(*path, *text)) {
          throw FileError(*picture, "a race file in " + Quoted(folder) + " cannot name it");
        }
        continue;
      }
      auto& copy = copies[picture->lexically_normal()];
      if (copy.empty()) {
        const auto bytes = ReadFileBytes(*picture, kMaxPictureSize);
        bool existing = false;
        const auto place = CopyPlace(folder, CandidateNames(*picture, raceFileStem, size), bytes, existing);
        if (!place) throw FileError(folder, "no free name for a copy of " + Quoted(*picture));
        if (!existing) {
          WriteFileAtomic(*place, bytes);
          made_.push_back(*place);
        }
        copy = *place;
      }
      if (const auto text = PictureTextFor(folder, copy); !text || !SetPaddedText(*path, *text)) {
        throw FileError(copy, "a race file in " + Quoted(folder) + " cannot name it");
      }
    }
  } catch (...) {
    Remove();
    throw;
  }
  race = copied;
}

void PictureCopies::Remove() noexcept {
  for (const auto& file : made_) {
    std::error_code ignored;
    fs::remove(file, ignored);
  }
  made_.clear();
}

}  // namespace vh
