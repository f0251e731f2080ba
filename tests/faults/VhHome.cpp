/*
 * Runs vh in the temporary home and gives its slot 1 a race by writing the race file and the
 * settings entry that names it.
 */
#include <gtest/gtest.h>

#include "faults/VhHome.h"

#include "base/FixedText.h"
#include "base/PathText.h"
#include "race/RaceFile.h"
#include "shell/Settings.h"
#include "support/RaceFixtures.h"

namespace vh::test {

VhRun VhHome::Vh(const std::vector<std::string>& args, Faults faults) const {
  // Overrides what the caller passed, so a run here is unprivileged whatever the other faults are.
  faults.unprivileged = true;
  return RunVhWithFaults(faults, args, temp.path());
}

void GiveSlotOneARaceOfItsOwn(const TempHome& home) {
  auto race = MakeRace("Zorgon");
  race.SmallPicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(home.data / "RaceS4.bmp")));
  race.LargePicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.LargePicPath, PathToUtf8(home.data / "RaceL4.bmp")));
  WriteAll(home.data / "Zorgon.rac", EncodeRace(race));
  Settings(home.settings).PutIniString("Races", "Race1", "Zorgon.rac");
}

}  // namespace vh::test
