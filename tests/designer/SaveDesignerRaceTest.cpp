#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "base/FixedText.h"
#include "designer/DesignerCommands.h"
#include "race/RaceFile.h"
#include "support/RaceFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A race whose small picture lies in a folder beside its race file, under a home
// folder whose name has no Windows-1252 code.
class SaveDesignerRaceTest : public testing::Test {
 protected:
  SaveDesignerRaceTest() {
    fs::create_directories(folder / "pictures");
    race.SmallPicDefault = 0;
    SetPaddedText(race.SmallPicPath, "pictures/small.bmp");
  }
  void Save() {
    SaveDesignerRace(
        ws, race, folder, "Zorgon", [] {}, [] {});
  }

  test::TempDir dir;
  test::ScriptedUserInterface ui;
  Workspace ws{ui, dir.path(), dir.path()};
  fs::path folder = dir.path() / PathFromUtf8("Игрок") / "Races";
  RaceRecord race = test::MakeRace("Zorgon");
};

TEST_F(SaveDesignerRaceTest, ThePicturePathsMoveWithTheRaceFile) {
  ui.fileAnswers = {PathToUtf8(folder / "pictures" / "Zorgon.rac")};
  Save();
  EXPECT_TRUE(ui.Warnings().empty());
  EXPECT_EQ(folder, dir.path() / PathFromUtf8("Игрок") / "Races" / "pictures");
  EXPECT_EQ(PaddedTextToString(LoadRaceFile(folder / "Zorgon.rac").SmallPicPath), "small.bmp");
}

TEST_F(SaveDesignerRaceTest, AFolderFromWhichThePictureCannotBeNamedIsRefused) {
  const auto before = race;
  ui.fileAnswers = {PathToUtf8(dir / "Zorgon.rac")};  // its path from there has Cyrillic letters
  Save();
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Picture Importer");
  EXPECT_FALSE(fs::exists(dir / "Zorgon.rac"));
  EXPECT_EQ(race, before);
  EXPECT_EQ(folder, dir.path() / PathFromUtf8("Игрок") / "Races");
}

}  // namespace
}  // namespace vh
