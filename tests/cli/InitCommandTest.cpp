/*
 * Runs the vh program against sample games in a temporary folder and checks its exit status, its
 * messages and the files it leaves. Most tests prepare a game with init, then call slot, slots,
 * export or tree, which work from the settings and data folder that init filled. Each run's result
 * is kept in the fixture, so an expectation speaks of the latest run. The settings file is read
 * straight from disk, so that looking at a value cannot change it.
 */
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "base/ProfileText.h"
#include "game/SampleGame.h"
#include "race/RaceFile.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// vh with its settings and data folder under home, which may have a name of any language.
class InitCommandTest : public testing::Test {
 protected:
  InitCommandTest() { fs::create_directories(home); }  // vh.exe's output is kept there
  void UseHome(const fs::path& folder) {
    home = folder;
    fs::create_directories(home);
  }
  // Keeps the result in last as well as returning it, so one assertion can test the status and
  // print the error text of the same run. The next call overwrites it.
  test::VhResult Vh(const std::vector<std::string>& args) { return last = test::RunVh(args, home); }
  fs::path Data() const { return home / "data" / "varnex-holl"; }
  std::string SettingsText() const { return Text(test::ReadAll(home / "config" / "varnex-holl" / "MOO2VxHl.ini")); }
  // A value as the settings file holds it, read without writing.
  std::optional<std::string> Stored(std::string_view section, std::string_view key) const {
    // A copy, so that taking off the mark below leaves the file and SettingsText() as they are.
    auto text = SettingsText();
    // The three bytes of a UTF-8 byte order mark would otherwise stand before the first section's
    // bracket.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return ProfileText(text).Find(section, key);
  }

  // Must stay declared before home, whose initializer builds a path from it.
  test::TempDir temp;
  fs::path home = temp / "home";
  test::VhResult last;
};

TEST_F(InitCommandTest, ASampleGameSaysWhatWasMadeAndWhatComesNext) {
  const auto game = temp / "sample";
  ASSERT_EQ(Vh({"sample-game", PathToUtf8(game)}).status, 0) << last.err;
  // The whole output is compared, so the order of the file names and the closing command line are
  // fixed too.
  EXPECT_EQ(last.out, "Wrote a sample game into " + Quoted(DirectoryText(game)) +
                          ": ESTRINGS.LBX, RACESTUF.LBX, STARNAME.LBX, RACENAME.LBX, SHIPNAME.LBX, RACES.LBX, "
                          "RACESEL.LBX, FONTS.LBX, SAVE1.GAM.\nNext: vh init --game " +
                          Quoted(DirectoryText(game)) + "\n");
}

TEST_F(InitCommandTest, WithoutAGameNamedAndNoneFoundTheFolderIsWhatIsMissing) {
  // With neither --game nor a sample game written, init has only its own search to go by. The test
  // counts on that search finding nothing.
  EXPECT_NE(Vh({"init"}).status, 0);
  EXPECT_NE(last.err.find("Init: Found no game where GOG, Steam, the CD or DOSBox install it, nor in "),
            std::string::npos)
      << last.err;
  EXPECT_NE(last.err.find("; name the game's folder with --game DIR.\n"), std::string::npos) << last.err;
  // The complaint must be about the folder, not about one file looked for in it.
  EXPECT_EQ(last.err.find("estrings.lbx"), std::string::npos) << last.err;
}

TEST_F(InitCommandTest, EveryFolderMayHaveANameOfAnyLanguage) {
  const char* names[] = {"Игры", "Παιχνίδια", "游戏"};
  // Each name is turned into a std::string here, so that the + below joins text and not pointers.
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    const auto top = temp.path() / PathFromUtf8(name);
    // A new home for each language, so settings and race files from the pass before cannot help
    // this one. The name also holds a space.
    UseHome(top / PathFromUtf8("дом " + name));
    const auto game = top / PathFromUtf8(name + " MOO2");
    const auto cd = top / PathFromUtf8(name + " CD");
    WriteSampleGame(game);
    fs::create_directories(cd);
    // Moved, not copied: the game now lacks the file and init can get it only from the CD folder.
    fs::rename(game / "RACESEL.LBX", cd / "RACESEL.LBX");

    ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game), "--cd", PathToUtf8(cd)}).status, 0) << last.err;
    EXPECT_EQ(last.err,
              "Extracting Races...\nBacking up files...\nCopying files from CD...\nLoading MOO2 palette...\n"
              "Extracting & converting race pics...\n")
        << "its progress alone, no message";
    // The setting ends in a path separator although the argument had none.
    EXPECT_EQ(Stored("Main", "GameDir"), PathToUtf8(game) + kPathSeparator);
    EXPECT_TRUE(fs::exists(game / "racesel.lbx")) << "copied from the CD";

    // A race of the player's own, in a folder of that language, in slot 1.
    // A race of the player's own, in a folder of that language, with a picture beside it.
    auto race = LoadRaceFile(Data() / "Human.rac");
    // Flipping the lowest bit changes the pick whatever it was, so the export has something new to
    // write into RACESTUF.LBX.
    race.Picks[0] ^= 1;
    // Turns off the default picture, so that the path set next is the one used.
    race.SmallPicDefault = 0;
    EXPECT_TRUE(SetPaddedText(race.SmallPicPath, "pictures/small.bmp"));
    const auto raceFile = top / PathFromUtf8(name + " расы") / PathFromUtf8(name + ".rac");
    fs::create_directories(raceFile.parent_path() / "pictures");
    // A picture found in the data folder after init serves as the custom one, which spares the
    // test from making a bitmap.
    fs::copy_file(Data() / "RaceS4.bmp", raceFile.parent_path() / "pictures" / "small.bmp");
    test::WriteAll(raceFile, EncodeRace(race));
    ASSERT_EQ(Vh({"slot", "1", PathToUtf8(raceFile)}).status, 0) << last.err;
    // A file outside the data folder is stored with its full path; one inside it is stored by its
    // bare name, as the tests with Human.rac show.
    EXPECT_EQ(Stored("Races", "Race1"), PathToUtf8(raceFile));

    // Both archives are read before the export, since it changes them in place.
    const auto picksBefore = test::ReadAll(game / "RACESTUF.LBX");
    const auto picturesBefore = test::ReadAll(game / "RACES.LBX");
    ASSERT_EQ(Vh({"export"}).status, 0) << last.err;
    EXPECT_EQ(last.err.find("Cannot find file"), std::string::npos) << "the picture found beside the race file";
    EXPECT_NE(last.err.find("written into '"), std::string::npos) << last.err;
    EXPECT_NE(test::ReadAll(game / "RACESTUF.LBX"), picksBefore) << "the export reached the game named";
    EXPECT_NE(test::ReadAll(game / "RACES.LBX"), picturesBefore);
  }
}

TEST_F(InitCommandTest, AGamePathLongerThanTheSettingsHoldIsRefusedChangingNothing) {
  UseHome(home);
  // Each step adds a separator and 40 letters until the path exceeds 260 bytes: from 20 bytes it
  // takes six steps, 20 + 6 * 41 = 266. Many short names are used because file systems commonly
  // limit a single name to about 255.
  auto game = temp.path();
  while (PathToUtf8(game).size() <= 260) game /= std::string(40, 'g');
  // Some systems refuse such a deep path, and then there is no game to name, so the test is
  // skipped and does not fail.
  try {
    WriteSampleGame(game);
  } catch (const std::exception& error) {
    GTEST_SKIP() << "this system does not let a game lie that deep: " << error.what();
  }
  EXPECT_NE(Vh({"init", "--game", PathToUtf8(game)}).status, 0);
  EXPECT_NE(last.err.find("characters long, and a setting holds at most 254"), std::string::npos) << last.err;
  EXPECT_NE(last.err.find(PathToUtf8(game)), std::string::npos) << "names the value: " << last.err;
  // The refusal must come before anything is stored or extracted: no game directory in the
  // settings, no race file in the data folder.
  EXPECT_FALSE(Stored("Main", "GameDir")) << SettingsText();
  EXPECT_FALSE(fs::exists(Data() / "Alkari.rac"));
  EXPECT_NE(Vh({"export"}).status, 0);
  EXPECT_NE(last.err.find("not set up yet"), std::string::npos) << last.err;

  // Typed into the settings by hand, it is refused too, not cut to another folder.
  const auto game254 = temp / std::string(200, 'g');
  // This path has to fit the limit, 200 letters plus the temporary folder's own path, so that init
  // succeeds and leaves settings to edit.
  WriteSampleGame(game254);
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game254)}).status, 0) << last.err;
  const auto path = home / "config" / "varnex-holl" / "MOO2VxHl.ini";
  auto text = SettingsText();
  // The 8 is the length of "GameDir=", and the 1 added to the old path's size covers its closing
  // separator. Only the value is exchanged; the rest of the file stays as init wrote it.
  text.replace(text.find("GameDir=") + 8, PathToUtf8(game254).size() + 1, PathToUtf8(game) + kPathSeparator);
  test::WriteAll(path, Bytes(text.begin(), text.end()));
  EXPECT_NE(Vh({"export"}).status, 0);
  EXPECT_NE(last.err.find("characters long, and a setting holds at most 254"), std::string::npos) << last.err;
  // The refused export must not rewrite the file, so the player can still see and correct the
  // value.
  EXPECT_EQ(SettingsText(), text);
}

TEST_F(InitCommandTest, SettingsWithoutAGameDirectoryAreReportedNotReplacedByAnotherInstall) {
  UseHome(home);
  const auto game = temp / "game";
  WriteSampleGame(game);
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game)}).status, 0) << last.err;
  const std::string_view installedOnly = "[Main]\nInstalled=1\n";
  // Replaces the whole file: the program still counts as installed, but GameDir is gone. The
  // prepared game stays on disk, and export must not go looking for it.
  test::WriteAll(home / "config" / "varnex-holl" / "MOO2VxHl.ini", Bytes(installedOnly.begin(), installedOnly.end()));
  EXPECT_NE(Vh({"export"}).status, 0);
  EXPECT_NE(last.err.find("names no game directory"), std::string::npos) << last.err;
  EXPECT_FALSE(Stored("Main", "GameDir")) << SettingsText();
}

TEST_F(InitCommandTest, InitOnAProgramSetUpChangesTheGameAndKeepsRaceFilesAndSlots) {
  UseHome(home);
  const auto first = temp / "first";
  const auto second = temp / "second";
  WriteSampleGame(first);
  WriteSampleGame(second);
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(first)}).status, 0) << last.err;
  auto human = LoadRaceFile(Data() / "Human.rac");
  // Makes Human.rac differ from the one init extracted, so that a second extraction over it would
  // show.
  human.Picks[3] ^= 1;
  test::WriteAll(Data() / "Human.rac", EncodeRace(human));
  ASSERT_EQ(Vh({"slot", "3", "Human.rac"}).status, 0) << last.err;
  // Read after the slot command, so the comparison below covers only what the second init does.
  const auto humanFile = test::ReadAll(Data() / "Human.rac");

  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(second)}).status, 0) << last.err;
  EXPECT_NE(last.err.find("The race files and the slots are kept"), std::string::npos) << last.err;
  EXPECT_EQ(test::ReadAll(Data() / "Human.rac"), humanFile);
  EXPECT_EQ(Stored("Races", "Race3"), "Human.rac");
  EXPECT_EQ(Stored("Main", "GameDir"), PathToUtf8(second) + kPathSeparator);
  EXPECT_TRUE(fs::exists(second / "races.bak")) << "the new game is prepared";

  // A directory without the game's files is reported and not stored.
  EXPECT_NE(Vh({"init", "--game", PathToUtf8(temp / "nowhere")}).status, 0);
  // The failed init leaves the directory of the last successful one in force.
  EXPECT_EQ(Stored("Main", "GameDir"), PathToUtf8(second) + kPathSeparator);
}

TEST_F(InitCommandTest, ASettingsFileWithAByteOrderMarkKeepsItsFirstSection) {
  UseHome(home);
  const auto game = temp / "game";
  WriteSampleGame(game);
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game)}).status, 0) << last.err;
  const auto path = home / "config" / "varnex-holl" / "MOO2VxHl.ini";
  auto bytes = test::ReadAll(path);
  // Puts the mark in front of a file that init wrote, as some text editors do on saving.
  bytes.insert(bytes.begin(), {0xEF, 0xBB, 0xBF});
  test::WriteAll(path, bytes);
  // One command that lists and one that stores: the mark must hinder neither reading nor writing.
  ASSERT_EQ(Vh({"slots"}).status, 0) << last.err;
  ASSERT_EQ(Vh({"slot", "2", "Human.rac"}).status, 0) << last.err;
  const auto text = SettingsText();
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF[Main]")) << text;
  // The first and the last match are the same place, so there is exactly one. If the mark were
  // taken for part of the section's name, a second [Main] could be added.
  EXPECT_EQ(text.find("[Main]"), text.rfind("[Main]")) << "one [Main]: " << text;
  EXPECT_EQ(Stored("Races", "Race2"), "Human.rac");
}

TEST_F(InitCommandTest, TreeRightAfterInitReadsOrMakesTheDefaultTree) {
  UseHome(home);
  const auto game = temp / "game";
  WriteSampleGame(game);
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game)}).status, 0) << last.err;
  ASSERT_EQ(Vh({"tree"}).status, 0) << last.err;
  EXPECT_TRUE(last.out.starts_with("Comment: Default Tech Tree\n")) << last.out;
  // The tree command must leave the file in the data folder, not just print the tree.
  EXPECT_EQ(test::ReadAll(Data() / "default.tec").size(), 293u);
}

}  // namespace
}  // namespace vh
