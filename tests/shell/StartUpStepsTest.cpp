/*
 * Runs the steps of a program start against a sample installation and checks their files, settings
 * and prompts. The steps share one session and build on each other: RunFirstRun stores the game
 * directory, ReadGameSettings loads it, PrepareGameDirectory makes backups and fetches missing
 * files, MakeDataPieces and LoadGamePalette supply what EnsureRacePictures needs. The scripted
 * user interface records each status, prompt and message; a prompt with no answer left counts as
 * cancelled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/GameDirectory.h"
#include "game/SampleGame.h"
#include "lbx/Palette.h"
#include "race/RaceFile.h"
#include "shell/StartUpSteps.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

class StartUpTest : public testing::Test, protected test::SampleGame {
 protected:
  // The first run and the steps up to the pieces or the palette, as a start with all files in place goes.
  void StartUpTo(std::string_view lastStep) {
    RunFirstRun(session, PathToUtf8(game));
    ReadGameSettings(session);
    PrepareGameDirectory(session);
    MakeDataPieces(session);
    if (lastStep == "palette") LoadGamePalette(session);
    // Drops what the earlier steps reported, so a test can compare the statuses of its own step
    // exactly.
    ui.statuses.clear();
    ui.messages.clear();
  }
};

TEST_F(StartUpTest, TheFirstRunStoresTheDirectoryExtractsTheRacesAndOnlyThenSetsInstalled) {
  EXPECT_FALSE(IsInstalled(session));
  EXPECT_EQ(AskGameDirectory(session), "");
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].title, "MOO2 Directory");
  EXPECT_EQ(ui.prompts[0].text, "Enter the directory name for the location of 'Master of Orion II'.");
  EXPECT_TRUE(ui.prompts[0].directory);

  RunFirstRun(session, PathToUtf8(game));  // no trailing separator
  EXPECT_EQ(DirectoryText(session.gameDir), gameDir);
  EXPECT_EQ(session.settings.GetIniString("Main", "GameDir", ""), gameDir);
  EXPECT_TRUE(IsInstalled(session));
  // The thirteenth race is the last one, so its entry shows that the list was stored to the end.
  EXPECT_EQ(session.settings.GetIniString("Races", "Race13", ""), "Trilaria.rac");
  EXPECT_EQ(FixedTextToString(LoadRaceFile(data / "Alkari.rac").RaceName), "Alkari");
  EXPECT_EQ(ui.statuses, std::vector<std::string>{"Extracting Races..."});
}

// The directory is stored before the game is read, and Installed only after success. A failed run
// therefore keeps the directory that was entered, while IsInstalled stays false.
TEST_F(StartUpTest, AFirstRunThatCannotReadTheGameLeavesItNotInstalled) {
  EXPECT_THROW(RunFirstRun(session, PathToUtf8(temp / "elsewhere")), std::runtime_error);
  EXPECT_FALSE(IsInstalled(session));
  EXPECT_EQ(session.settings.GetIniString("Main", "GameDir", ""), PathToUtf8(temp / "elsewhere") + kPathSeparator);
}

TEST_F(StartUpTest, TheGameSettingsAreReadWithTheirDefaults) {
  session.settings.PutIniString("Main", "GameDir", PathToUtf8(game));
  ReadGameSettings(session);
  EXPECT_EQ(session.gameDir, gameDir) << "a directory without its separator gets one";
  EXPECT_EQ(session.normalize, 1);
  session.settings.PutIniInt("Options", "Normalize", 0);
  ReadGameSettings(session);
  EXPECT_EQ(session.normalize, 0);
  // Stored as text because 40000 is above 32767 and does not fit the int16_t of PutIniInt. The
  // read then throws instead of taking a wrapped number.
  session.settings.PutIniString("Options", "Normalize", "40000");
  EXPECT_THROW(ReadGameSettings(session), SettingsError);
}

TEST_F(StartUpTest, WithEveryFileThereNothingIsSaidOfTheCd) {
  session.gameDir = gameDir;
  PrepareGameDirectory(session);
  // The exact list matters: a status about the CD would show that a copy was tried although no
  // file was missing.
  EXPECT_EQ(ui.statuses, std::vector<std::string>{"Backing up files..."});
}

TEST_F(StartUpTest, PreparingTheGameDirectoryBacksUpCopiesFromTheCdAndChecks) {
  session.gameDir = gameDir;
  const auto cd = temp / "cdrom";
  fs::create_directories(cd);
  // Moving the file, not copying it, leaves the game without it and makes the CD step necessary.
  fs::rename(game / "SHIPNAME.LBX", cd / "SHIPNAME.LBX");
  PrepareGameDirectory(session, PathToUtf8(cd) + kPathSeparator);
  EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Backing up files...", "Copying files from CD..."}));
  EXPECT_TRUE(ui.prompts.empty()) << "the CD path was given";
  EXPECT_TRUE(ui.messages.empty());
  for (const auto* backup : {"estrings.bak", "racename.bak", "racestuf.bak", "races.bak"}) {
    EXPECT_TRUE(fs::exists(game / backup)) << backup;
  }
  EXPECT_FALSE(fs::exists(game / "starname.bak"));
  EXPECT_EQ(test::ReadAll(game / "shipname.lbx"), test::ReadAll(cd / "SHIPNAME.LBX"));
}

// A game that has moved: the directory question comes first and alone, with no
// failed backups or CD copies into the old place before it.
TEST_F(StartUpTest, AMovedGameIsAskedForBeforeAnythingIsCopied) {
  session.gameDir = PathToUtf8(temp / "wrong") + kPathSeparator;
  // The first answer is wrong as well, so the question is repeated; the second names the real
  // directory and ends the loop. Two answers, two prompts.
  ui.promptAnswers = {PathToUtf8(temp / "still wrong"), PathToUtf8(game)};
  PrepareGameDirectory(session);
  EXPECT_EQ(DirectoryText(session.gameDir), gameDir);
  ASSERT_EQ(ui.prompts.size(), 2u);
  for (const auto& prompt : ui.prompts) {
    EXPECT_EQ(prompt.title, "MOO2 Directory");
    EXPECT_TRUE(prompt.directory);
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(fs::exists(temp / "wrong"));

  session.gameDir = PathToUtf8(temp / "wrong") + kPathSeparator;
  ui.prompts.clear();
  // Both answers are used up, so the single prompt is cancelled, and that ends the step with
  // Cancelled.
  EXPECT_THROW(PrepareGameDirectory(session), Cancelled);
  EXPECT_EQ(ui.prompts.size(), 1u);
}

// A directory that holds some of the files is the game's: its backups and CD
// copies are made, and the check asks only when files are still missing.
TEST_F(StartUpTest, AGameMissingSomeFilesIsCopiedIntoBeforeTheCheckAsks) {
  session.gameDir = gameDir;
  fs::remove(ResolveGameFile(gameDir, "racesel.lbx"));
  ui.promptAnswers = {"", PathToUtf8(temp / "other")};  // Cancel at the CD prompt, then a wrong directory
  EXPECT_THROW(PrepareGameDirectory(session), Cancelled);
  // One prompt for the CD path, one for the game directory answered with a wrong place, and one
  // more that finds no answer and cancels.
  ASSERT_EQ(ui.prompts.size(), 3u);
  EXPECT_EQ(ui.prompts[0].title, "Copying CD Files");
  EXPECT_TRUE(ui.prompts[0].directory);
  EXPECT_EQ(ui.prompts[1].title, "MOO2 Directory");
  EXPECT_EQ(ui.Warnings().front().title, "CD Copy");
}

TEST_F(StartUpTest, ThePaletteIsLoadedWithItsStatus) {
  StartUpTo("pieces");
  LoadGamePalette(session);
  EXPECT_EQ(ui.statuses, std::vector<std::string>{"Loading MOO2 palette..."});
  EXPECT_EQ(session.palettes.raw, SamplePalette());
  EXPECT_EQ(session.palettes.game, ToGamePalette(SamplePalette()));
  // With the file gone a second load must fail, although the session still holds the palette from
  // the first.
  fs::remove(data / "lbPal.rgb");
  EXPECT_THROW(LoadGamePalette(session), FileError);
}

TEST_F(StartUpTest, TheRacePicturesAreExtractedOnlyWhenTheFirstOrLastIsMissing) {
  StartUpTo("palette");
  EnsureRacePictures(session);
  EXPECT_EQ(ui.statuses, std::vector<std::string>{"Extracting & converting race pics..."});
  EXPECT_TRUE(fs::exists(data / "RaceS0.bmp"));
  EXPECT_TRUE(fs::exists(data / "RaceL12.bmp"));

  ui.statuses.clear();
  // A gap in the middle goes unnoticed, since only the ends of the series are looked at: no status
  // appears and RaceL5.bmp stays missing.
  fs::remove(data / "RaceL5.bmp");
  EnsureRacePictures(session);
  EXPECT_TRUE(ui.statuses.empty());
  EXPECT_FALSE(fs::exists(data / "RaceL5.bmp"));

  // The missing last picture triggers a full extraction, which also brings back RaceL5.bmp.
  fs::remove(data / "RaceS12.bmp");
  EnsureRacePictures(session);
  EXPECT_EQ(ui.statuses.size(), 1u);
  EXPECT_TRUE(fs::exists(data / "RaceL5.bmp"));
}

}  // namespace
}  // namespace vh
