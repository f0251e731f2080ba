/*
 * Turns the picture paths kept in a race record into files on disk, and files back into text the
 * record can hold. Reading resolves the path, checks that an ordinary file is there and otherwise
 * tries its bare name in the race folder. Moving a race chains both directions: resolve against
 * the old folder, then store for the new one.
 */
#include "race/CustomPicture.h"

#include <system_error>

#include "base/Ansi.h"
#include "base/FileKinds.h"
#include "base/FixedText.h"
#include "base/PathText.h"

namespace vh {
namespace fs = std::filesystem;

std::optional<fs::path> PicturePathFile(const fs::path& raceFolder, const PicPath& path) {
  const auto text = PaddedTextToString(path);
  if (text.empty()) return std::nullopt;
  const auto file = PathFromUtf8(text);
  return file.is_absolute() ? file : raceFolder / file;
}

namespace {

// The picture of the path's file name beside the race file: a race file that
// names its pictures by a full path of another machine (or of Windows, "C:\MPS\"),
// given with them in its folder.
std::optional<fs::path> BesideTheRaceFile(const fs::path& raceFolder, const PicPath& path) {
  const auto text = PaddedTextToString(path);
  const bool fullPath = text.starts_with('/') || text.starts_with('\\') || (text.size() > 2 && text[1] == ':');
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole text is the
  // name.
  const auto name = text.substr(text.find_last_of("/\\") + 1);
  if (!fullPath || name.empty() || raceFolder.empty()) return std::nullopt;
  auto file = raceFolder / PathFromUtf8(name);
  if (!IsRegularFile(file)) return std::nullopt;
  return file;
}

}  // namespace

std::optional<fs::path> CustomPictureFile(const fs::path& raceFolder, std::int16_t flag, const PicPath& path) {
  if (flag == kDefaultPicture) return std::nullopt;
  auto file = PicturePathFile(raceFolder, path);
  if (!file) return std::nullopt;
  if (!IsRegularFile(*file)) return BesideTheRaceFile(raceFolder, path);
  return file;
}

std::optional<std::string> PictureTextFor(const fs::path& raceFolder, const fs::path& picture) {
  const auto file = picture.lexically_normal();
  const auto relative = file.lexically_relative(raceFolder.lexically_normal());
  // An empty result means no relative path exists, as between two drives; a leading ".." means the
  // file lies outside the folder.
  const bool inside = !raceFolder.empty() && !relative.empty() && *relative.begin() != "..";
  const auto text = PathToUtf8(inside ? relative : file);
  const auto encoded = EncodeAnsi(text);
  // The limit counts encoded bytes: "é" takes two in UTF-8 but one in Windows-1252.
  if (!encoded || encoded->size() > kPicPathWidth) return std::nullopt;
  return text;
}

bool MovePicturePaths(RaceRecord& race, const fs::path& from, const fs::path& to) {
  // Both paths are rewritten in a copy, so a failure on the second cannot leave the first already
  // changed.
  auto moved = race;
  for (const auto& [flag, path] :
       {std::pair{race.SmallPicDefault, &moved.SmallPicPath}, std::pair{race.LargePicDefault, &moved.LargePicPath}}) {
    if (flag == kDefaultPicture) continue;
    const auto file = PicturePathFile(from, *path);
    if (!file) continue;
    const auto text = PictureTextFor(to, *file);
    if (!text || !SetPaddedText(*path, *text)) return false;
  }
  race = moved;
  return true;
}

}  // namespace vh
