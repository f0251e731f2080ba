/*
 * Reads back the state of a temporary home and copies it, so tests can compare or repeat runs.
 */
#include "support/TempHome.h"

#include "base/PathText.h"
#include "shell/Settings.h"
#include "support/SampleInstall.h"

namespace vh::test {

namespace fs = std::filesystem;

GameFiles TempHome::DataFiles() const {
  GameFiles files;
  for (const auto name : kSampleDataFiles) {
    const auto path = game / name;
    // ReadAll gives empty bytes for a missing file too; nullopt keeps the two cases apart.
    files.emplace(name, fs::is_regular_file(path) ? std::optional(ReadAll(path)) : std::nullopt);
  }
  return files;
}

std::string TempHome::SettingsText() const {
  const auto bytes = ReadAll(settings);
  return std::string(bytes.begin(), bytes.end());
}

void TempHome::CopyTo(const TempHome& other) const {
  fs::copy(temp.path(), other.temp.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The copied settings still name the first home's game directory until this rewrites them.
  if (fs::exists(other.settings))
    Settings(other.settings).PutIniString("Main", "GameDir", PathToUtf8(other.game) + "/");
}

}  // namespace vh::test
