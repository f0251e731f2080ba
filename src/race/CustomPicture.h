// The rule for a race's own pictures, which the export, the main window's slot
// portraits and the picture importer all follow. A picture path of a race file
// is Windows-1252 text (the record's format); a picture inside the race file's
// own folder is stored by its name relative to that folder, so that a folder of
// race files with their pictures can be moved or shared as a whole, and so that
// a race file can name its pictures whatever language the folders above it are
// named in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "race/RaceRecord.h"

namespace vh {

// The file a picture path names: a relative path is taken from raceFolder, the
// folder of the race file. None for a path that is all blanks.
std::optional<std::filesystem::path> PicturePathFile(const std::filesystem::path& raceFolder, const PicPath& path);

// The bitmap of a race's own picture: none for the default picture (flag -1) and
// for a path that names no ordinary file, unless a file of its name lies beside
// the race file (a race folder shared from another machine, whose race files
// name their pictures by full paths there).
std::optional<std::filesystem::path> CustomPictureFile(const std::filesystem::path& raceFolder, std::int16_t flag,
                                                       const PicPath& path);

// The text a race file in raceFolder stores for the picture file: its name
// relative to raceFolder when it lies inside it, else its full path. None when
// the record cannot hold it (a character without a Windows-1252 code, or longer
// than 256 bytes).
std::optional<std::string> PictureTextFor(const std::filesystem::path& raceFolder,
                                          const std::filesystem::path& picture);

// The race's custom picture paths, made for a race file in folder to instead of
// from: a picture inside to becomes relative to it. False, the record unchanged,
// when a path cannot be held that way.
[[nodiscard]] bool MovePicturePaths(RaceRecord& race, const std::filesystem::path& from,
                                    const std::filesystem::path& to);

}  // namespace vh
