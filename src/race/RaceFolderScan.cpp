/*
 * Lists a folder's race files in sorted order, then reads them one at a time through LoadRaceFile,
 * which turns a bad file into a stated problem and not an exception.
 */
#include "race/RaceFolderScan.h"

#include <algorithm>
#include <system_error>

#include "base/AsciiCase.h"
#include "base/FileError.h"
#include "base/PathText.h"
#include "race/RaceFile.h"

namespace vh {

bool HasRaceFileExtension(const std::filesystem::path& file) {
  return EqualsIgnoringCase(PathToUtf8(file.extension()), kRaceFileExtension);
}

std::vector<std::filesystem::path> RaceFilesIn(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) throw FileError(folder, "the folder cannot be listed: " + error.message());
  std::vector<std::filesystem::path> files;
  for (const auto end = std::filesystem::directory_iterator(); entries != end; entries.increment(error)) {
    if (HasRaceFileExtension(entries->path())) files.push_back(entries->path());
  }
  // A failed increment also makes entries the end iterator, so the loop stops quietly; without
  // this check a half-read folder would pass for a complete list.
  if (error) throw FileError(folder, "the folder cannot be listed: " + error.message());
  std::sort(files.begin(), files.end());
  return files;
}

RaceFileReading ReadRaceFileOnly(const std::filesystem::path& file) {
  RaceFileReading reading{file, std::nullopt, {}};
  try {
    reading.race = LoadRaceFile(file);
  } catch (const RaceFileError& error) {
    reading.problem = error.what();
  }
  return reading;
}

}  // namespace vh
