#include <gtest/gtest.h>

#include <filesystem>

#include "base/FixedText.h"
#include "base/PathText.h"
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
    EXPECT_TRUE(SetPaddedText(race.SmallPicPath, "pictures/small.bmp"));
  }
  bool Save(SaveWay way = SaveWay::Ask) {
    return SaveDesignerRace(
        ws, race, folder, file, "Zorgon", way, [] {}, [] {});
  }

  test::TempDir dir;
  test::ScriptedUserInterface ui;
  Workspace ws{ui, dir.path(), dir.path()};
  fs::path folder = dir.path() / PathFromUtf8("Игрок") / "Races";
  RaceRecord race = test::MakeRace("Zorgon");
  fs::path file;  // a new race's
};

TEST_F(SaveDesignerRaceTest, ThePicturePathsMoveWithTheRaceFile) {
  ui.fileAnswers = {PathToUtf8(folder / "pictures" / "Zorgon.rac")};
  Save();
  EXPECT_TRUE(ui.Warnings().empty());
  EXPECT_EQ(folder, dir.path() / PathFromUtf8("Игрок") / "Races" / "pictures");
  EXPECT_EQ(PaddedTextToString(LoadRaceFile(folder / "Zorgon.rac").SmallPicPath), "small.bmp");
}

// A picture the race file could name by its full path is copied beside it all the
// same: the folder given to a friend holds its pictures.
TEST_F(SaveDesignerRaceTest, APictureElsewhereIsCopiedBesideTheRaceFile) {
  const auto elsewhere = dir / "converted";
  fs::create_directories(elsewhere);
  test::WriteAll(elsewhere / "SslithCoS.bmp", Bytes{1, 2, 3});
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(elsewhere / "SslithCoS.bmp")));
  const auto races = dir / "races";
  fs::create_directories(races);
  ui.fileAnswers = {PathToUtf8(races / "Sslith.rac")};
  EXPECT_TRUE(Save());
  EXPECT_TRUE(ui.messages.empty()) << "nothing to ask";
  EXPECT_EQ(PaddedTextToString(LoadRaceFile(races / "Sslith.rac").SmallPicPath), "SslithCoS.bmp");
  EXPECT_EQ(test::ReadAll(races / "SslithCoS.bmp"), (Bytes{1, 2, 3}));
  EXPECT_EQ(test::ReadAll(elsewhere / "SslithCoS.bmp"), (Bytes{1, 2, 3})) << "the picture where it was";
}

TEST_F(SaveDesignerRaceTest, AFolderFromWhichThePictureCannotBeNamedSavesNothingWithoutCopies) {
  test::WriteAll(folder / "pictures" / "small.bmp", Bytes{1, 2, 3});
  const auto before = race;
  ui.messageAnswers = {MessageAnswer::No};
  ui.fileAnswers = {PathToUtf8(dir / "Zorgon.rac")};  // its path from there has Cyrillic letters
  EXPECT_FALSE(Save());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.messages[0].title, "Save Race");
  EXPECT_NE(ui.messages[0].text.find("Copy the race's pictures into that folder"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "Zorgon.rac"));
  EXPECT_FALSE(fs::exists(dir / "small.bmp"));
  EXPECT_EQ(race, before);
  EXPECT_EQ(folder, dir.path() / PathFromUtf8("Игрок") / "Races");
}

// Saved with copies: the race file names them relative to itself, the pictures
// where they were stay as they were, and a file the player has there is kept.
struct CopyCase {
  const char* name;  // of the case
  Bytes there;       // a file "small.bmp" in the new folder already, or none (empty)
  const char* copy;  // the copy the race file names
  bool largeToo;     // the large picture is the same file
};

class PictureCopyTest : public SaveDesignerRaceTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(PictureCopyTest, TheRaceIsSavedWithCopiesOfItsPictures) {
  const auto& param = GetParam();
  const Bytes picture{1, 2, 3};
  const auto original = folder / "pictures" / "small.bmp";
  test::WriteAll(original, picture);
  if (param.largeToo) {
    race.LargePicDefault = 0;
    EXPECT_TRUE(SetPaddedText(race.LargePicPath, "pictures/small.bmp"));
  }
  if (!param.there.empty()) test::WriteAll(dir / "small.bmp", param.there);
  ui.messageAnswers = {MessageAnswer::Yes};
  ui.fileAnswers = {PathToUtf8(dir / "Zorgon.rac")};
  EXPECT_TRUE(Save());
  for (const auto& warning : ui.Warnings()) ADD_FAILURE() << warning.text;

  const auto saved = LoadRaceFile(dir / "Zorgon.rac");
  EXPECT_EQ(PaddedTextToString(saved.SmallPicPath), param.copy);
  if (param.largeToo) {
    EXPECT_EQ(PaddedTextToString(saved.LargePicPath), param.copy);
  }
  EXPECT_EQ(test::ReadAll(dir / param.copy), picture);
  EXPECT_EQ(test::ReadAll(original), picture) << "the picture where it was";
  EXPECT_EQ(folder, dir.path());
  if (!param.there.empty()) {
    EXPECT_EQ(test::ReadAll(dir / "small.bmp"), param.there);
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, PictureCopyTest,
                         testing::Values(CopyCase{"UnderItsOwnName", {}, "small.bmp", false},
                                         CopyCase{"OneCopyForBothSizes", {}, "small.bmp", true},
                                         CopyCase{"ThePlayersFileOfThatNameIsKept", {9}, "ZorgonS.bmp", false},
                                         CopyCase{"TheSameBytesThereAreTheCopy", {1, 2, 3}, "small.bmp", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDesignerRaceTest, AFailedSaveRemovesTheCopies) {
  test::WriteAll(folder / "pictures" / "small.bmp", Bytes{1, 2, 3});
  fs::create_directories(dir / "Zorgon.rac");  // no file can be written there
  const auto before = race;
  ui.messageAnswers = {MessageAnswer::Yes};
  ui.fileAnswers = {PathToUtf8(dir / "Zorgon.rac")};
  EXPECT_FALSE(Save());
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Save Race");
  EXPECT_FALSE(fs::exists(dir / "small.bmp"));
  EXPECT_EQ(race, before);
  EXPECT_EQ(folder, dir.path() / PathFromUtf8("Игрок") / "Races");
}

// Where each way of saving proposes to save a race, new or opened from a file.
struct SaveWayCase {
  const char* name;  // of the case
  bool opened;       // the race came from "Races/Old.rac"
  SaveWay way;
  bool asks;
  const char* proposed;
  const char* folder;  // under the temporary folder; "" for the data folder
};

class SaveWayTest : public SaveDesignerRaceTest, public testing::WithParamInterface<SaveWayCase> {};

TEST_P(SaveWayTest, TheFileProposedOrWrittenBack) {
  const auto& param = GetParam();
  race.SmallPicDefault = kDefaultPicture;
  const auto old = dir / "Races" / "Old.rac";
  fs::create_directories(old.parent_path());
  if (param.opened) file = old;
  const auto expected = param.folder[0] == 0 ? ws.dataDir : dir / param.folder;
  ui.fileAnswers = {PathToUtf8(expected / param.proposed)};
  EXPECT_TRUE(Save(param.way));
  ASSERT_EQ(ui.fileDialogs.size(), param.asks ? 1u : 0u);
  if (param.asks) {
    EXPECT_EQ(ui.fileDialogs[0].initialName, param.proposed);
    EXPECT_EQ(ui.fileDialogs[0].folder, PathToUtf8(expected));
  }
  EXPECT_EQ(FixedTextToString(LoadRaceFile(expected / param.proposed).RaceName), "Zorgon");
  EXPECT_EQ(file, expected / param.proposed) << "the race's file from now on";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaveWayTest,
    testing::Values(SaveWayCase{"ANewRaceInTheDataFolder", false, SaveWay::Ask, true, "Zorgon.rac", ""},
                    SaveWayCase{"ANewRaceWithTheKeyAsks", false, SaveWay::WriteBack, true, "Zorgon.rac", ""},
                    SaveWayCase{"ACopyOfANewRace", false, SaveWay::AskForCopy, true, "Zorgon.rac", ""},
                    SaveWayCase{"AnOpenedRaceProposesItsFile", true, SaveWay::Ask, true, "Old.rac", "Races"},
                    SaveWayCase{"AnOpenedRaceIsWrittenBack", true, SaveWay::WriteBack, false, "Old.rac", "Races"},
                    SaveWayCase{"ACopyBesideTheOpenedRace", true, SaveWay::AskForCopy, true, "Zorgon.rac", "Races"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
