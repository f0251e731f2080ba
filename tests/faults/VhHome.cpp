#include "faults/VhHome.h"

#include "base/Files.h"
#include "base/FixedText.h"
#include "race/RaceFile.h"
#include "shell/Settings.h"
#include "support/RaceFixtures.h"
#include "support/SampleInstall.h"

namespace vh::test {

namespace fs = std::filesystem;

VhRun VhHome::Vh(const std::vector<std::string>& args, Faults faults) const {
  faults.unprivileged = true;
  return RunVhWithFaults(faults, args, temp.path());
}

GameFiles VhHome::DataFiles() const {
  GameFiles files;
  for (const auto name : kSampleDataFiles) {
    const auto path = game / name;
    files.emplace(name, fs::is_regular_file(path) ? std::optional(ReadAll(path)) : std::nullopt);
  }
  return files;
}

void VhHome::CopyTo(const VhHome& other) const {
  fs::copy(temp.path(), other.temp.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  if (fs::exists(other.settings))
    Settings(other.settings).PutIniString("Main", "GameDir", PathToUtf8(other.game) + "/");
}

void GiveSlotOneARaceOfItsOwn(const VhHome& home) {
  auto race = MakeRace("Zorgon");
  race.SmallPicDefault = 0;
  SetPaddedText(race.SmallPicPath, PathToUtf8(home.data / "RaceS4.bmp"));
  race.LargePicDefault = 0;
  SetPaddedText(race.LargePicPath, PathToUtf8(home.data / "RaceL4.bmp"));
  WriteAll(home.data / "Zorgon.rac", EncodeRace(race));
  Settings(home.settings).PutIniString("Races", "Race1", "Zorgon.rac");
}

}  // namespace vh::test
