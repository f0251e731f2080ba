/*
 * Runs the vh commands that set up, change and restore a game, from init to restore-save, against
 * a sample game in a temporary home. Tests run commands through Vh, which keeps the status and
 * both output streams in one shared result that the checks then read. Between commands state lives
 * on disk, in the settings, the data directory, the backups and the game's files, so the order of
 * calls is part of each scenario, and most scenarios begin with Init. Game files are compared with
 * copies held in memory from the start. One test repeats a command through the desktop's Session
 * to show that both give the same bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "cli/Json.h"
#include "game/GameDirectory.h"
#include "game/SampleGame.h"
#include "race/Picks.h"
#include "race/RaceFile.h"
#include "shell/MainWindowCommands.h"
#include "shell/Session.h"
#include "support/FileSystemTraits.h"
#include "support/RaceFixtures.h"
#include "support/RunVh.h"
#include "support/SampleInstall.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// In slot order: index n belongs to slot n + 1 and to sample race n, so reordering breaks the
// comparison after init. The last file name is one letter shorter than its race, Trilarian.
constexpr const char* kRaceFiles[] = {"Alkari.rac", "Bulrathi.rac", "Darlok.rac",  "Elerian.rac", "Gnolam.rac",
                                      "Human.rac",  "Klackon.rac",  "Meklar.rac",  "Mrrshan.rac", "Psilon.rac",
                                      "Sakkra.rac", "Silicoid.rac", "Trilaria.rac"};

// Where the record of player i, counted from 0, begins in a saved game. Player 1 starts at 109070
// + 3753 = 112823. The messages of vh count from 1, so that one is their "Player 2".
std::size_t PlayerAt(std::size_t i) { return 109070 + 3753 * i; }

// The picks in game units as the saved game's second copy holds them: one ability added.
PicksBlock WithOneAbility(PicksBlock values) {
  // The order is a priority: the first of the four that is 0 becomes 1 and the loop ends. With 30
  // set and 17 clear, 17 is raised; with all four set, the block comes back unchanged.
  for (const std::size_t ability : {30u, 17u, 24u, 28u}) {
    if (values[ability] == 0) {
      values[ability] = 1;
      break;
    }
  }
  return values;
}

// What an apply of the sample game's slots to its SAVE1.GAM tells of each player.
constexpr const char* kSampleApplyLines =
    "Player 1 (Mrrshan) took the tree of slot 9 and kept its personality, objective and picks (objective 100).\n"
    "Player 2 (Alkari) took the race of slot 1.\n"
    "Player 3 (Human) took the race of slot 6.\n"
    "Player 4 (Trilarian) took the race of slot 13.\n"
    "Player 5 (Vorquel) has no slot's race and got only the default tree.\n";

class GameCommandsTest : public testing::Test {
 protected:
  GameCommandsTest() { WriteSampleGame(game); }

  // Overwrites the result of the command before, so whatever a test needs from an earlier run must
  // be checked or copied before the next call.
  test::VhResult Vh(std::vector<std::string> args) { return last = test::RunVh(args, home.path()); }
  // vh init on the sample game; the test stops when it fails.
  void Init() { ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game)}).status, 0) << last.err; }
  Bytes GameFile(std::string_view name) const { return test::ReadAll(game / name); }
  std::vector<std::string> ChangedDataFiles() const {
    std::vector<std::string> changed;
    // The result follows the order of kSampleDataFiles, which a test comparing the whole list
    // relies on. Every name there must be a key of the originals, because the iterator from find
    // is used unchecked.
    for (const auto name : test::kSampleDataFiles) {
      if (GameFile(name) != originals.find(name)->second) changed.emplace_back(name);
    }
    return changed;
  }
  // A race file of the test's own, written outside the data directory.
  std::string WriteRaceFile(std::string_view name, const RaceRecord& race) {
    // Returns the full path, since a bare name given to the slot command is looked up in the
    // current directory and the data folder, not here.
    const auto path = home / name;
    test::WriteAll(path, EncodeRace(race));
    return PathToUtf8(path);
  }

  // Must stay the first member: the two paths below are built from it, and it outlives them when
  // the fixture is destroyed.
  test::TempDir home;
  fs::path game = home / "game";
  // Has to be the directory vh itself uses under this home, because tests edit race files here and
  // expect the next command to read them.
  fs::path data = home / "data" / "varnex-holl";
  // Taken from the generator, not from disk, so no command can alter it. The transparent
  // comparison allows lookups by string_view. Tests also use operator[], which would add an empty
  // entry for a misspelled name.
  std::map<std::string, Bytes, std::less<>> originals = [] {
    std::map<std::string, Bytes, std::less<>> files;
    for (auto& file : SampleGameFiles()) files.emplace(file.name, std::move(file.bytes));
    return files;
  }();
  test::VhResult last;
};

TEST_F(GameCommandsTest, InitGivesTheBuiltInRacesAndAnExportRightAfterChangesNothing) {
  Init();
  EXPECT_EQ(last.out, "") << "progress goes to stderr";
  EXPECT_NE(last.err.find("Extracting Races...\nBacking up files...\nLoading MOO2 palette...\n"
                          "Extracting & converting race pics...\n"),
            std::string::npos)
      << last.err;
  for (int n = 0; n < kSampleRaceCount; ++n) {
    SCOPED_TRACE(n);
    test::ExpectSampleRace(LoadRaceFile(data / kRaceFiles[n]), n);
  }
  // The first and last pictures stand for the whole run: numbers go from 0 to 12 for slots 1 to
  // 13.
  for (const auto* piece : {"EStrings.1", "EStrings.2", "lbPal.rgb", "RaceS0.bmp", "RaceL12.bmp"}) {
    EXPECT_TRUE(fs::exists(data / piece)) << piece;
  }

  ASSERT_EQ(Vh({"export"}).status, 0) << last.err;
  EXPECT_EQ(last.out, "") << "progress goes to stderr";
  EXPECT_NE(last.err.find("Exporting Names...\nAlkari (1/13)\n"), std::string::npos) << last.err;
  EXPECT_NE(last.err.find("Trilarian (13/13)\n"), std::string::npos) << last.err;
  EXPECT_TRUE(last.err.ends_with("\nExportRace: The races of the 13 slots were written into " +
                                 Quoted(DirectoryText(game)) +
                                 ": ESTRINGS.LBX, RACESTUF.LBX, STARNAME.LBX, RACENAME.LBX, SHIPNAME.LBX, RACES.LBX, "
                                 "RACESEL.LBX.\n"))
      << "the desktop's notice, on one line: " << last.err;
  // The races went from the game's files into race files and back, so unchanged bytes show that
  // nothing was lost or rearranged on the way.
  EXPECT_TRUE(ChangedDataFiles().empty());
}

TEST_F(GameCommandsTest, ExportTellsItsCautionsAndStillSucceeds) {
  Init();
  // A bare name, so it resolves to the race file in the data folder that slot 1 uses already; this
  // gives two slots of one race.
  ASSERT_EQ(Vh({"slot", "4", "Alkari.rac"}).status, 0) << last.err;
  auto lavish = test::MakeRace("Lavish");
  // Without this the export would look for a picture file that does not exist and fail, as the
  // test of custom races shows, and the cautions could not be seen beside a success.
  lavish.SmallPicDefault = kDefaultPicture;
  lavish.Picks = test::DictatorshipPicks();
  lavish.Picks[pick::Government] = 4;  // Democracy, 7 picks
  lavish.Picks[pick::Warlord] = 1;     // 4 more
  ASSERT_EQ(Vh({"slot", "2", WriteRaceFile("lavish.rac", lavish)}).status, 0) << last.err;
  ASSERT_EQ(Vh({"export"}).status, 0) << last.err;
  EXPECT_EQ(last.out, "");
  EXPECT_NE(last.err.find("ExportRace: Slots 1 and 4 hold the same race 'Alkari': applying them to a saved game "
                          "gives every Alkari player the race of slot 1.\n"),
            std::string::npos)
      << last.err;
  // Democracy's 7 and Warlord's 4 make 11, 1 over the budget of 10. This needs every other pick of
  // the dictatorship set to add up to zero.
  EXPECT_NE(last.err.find("ExportRace: The race 'Lavish' of slot 2 spends 11 picks, 1 more than its budget of 10.\n"),
            std::string::npos)
      << last.err;

  // The game's files now hold the player's races: an extraction says so first.
  ASSERT_EQ(Vh({"extract"}).status, 0) << last.err;
  // Slot 1 is not named although it shares its race with slot 4: Alkari is the game's own race
  // there.
  EXPECT_NE(last.err.find("Extract Races: The game's files hold an export: Slot 2 (Lavish), slot 4 (Alkari) are "
                          "races of your own, not the game's. \"vh restore\" before the extraction gives back the "
                          "game's own.\n"),
            std::string::npos)
      << last.err;
}

TEST_F(GameCommandsTest, SlotsListsTheThirteenSlotsAndSlotChoosesARaceFile) {
  Init();
  ASSERT_EQ(Vh({"slots", "--json"}).status, 0) << last.err;
  EXPECT_NE(last.out.find("{\"slot\": 1, \"key\": \"Race1\", \"replaces\": \"Alkari\", \"file\": \"Alkari.rac\", "
                          "\"name\": \"Alkari\", \"summary\": "),
            std::string::npos)
      << last.out;
  EXPECT_NE(last.out.find("\"key\": \"Race13\""), std::string::npos);

  const auto zorgon = WriteRaceFile("zorgon.rac", test::MakeRace("Zorgon"));
  ASSERT_EQ(Vh({"slot", "10", zorgon}).status, 0) << last.err;
  ASSERT_EQ(Vh({"slots"}).status, 0) << last.err;
  // A file outside the data folder is listed by its full path, while the built-in ones are listed
  // by bare name.
  EXPECT_NE(last.out.find("Race10 (Psilon): " + zorgon + "\n  Zorgon, score "), std::string::npos) << last.out;

  // One past the last slot: the valid numbers are 1 to 13.
  EXPECT_NE(Vh({"slot", "14", zorgon}).status, 0);
  EXPECT_NE(Vh({"slot", "2", PathToUtf8(home / "none.rac")}).status, 0);
  EXPECT_EQ(last.err, "Read Race: Error reading file '" + PathToUtf8(home / "none.rac") + "': does not exist\n");
  EXPECT_NE(Vh({"slot", "2", "Nope.rac"}).status, 0);
  // A bare name is tried in two places and the message gives both. A full path, as in the case
  // before, is tried as it stands.
  EXPECT_EQ(last.err, "Read Race: Error reading file 'Nope.rac': neither " + Quoted(fs::current_path() / "Nope.rac") +
                          " nor, in the data folder, " + Quoted(data / "Nope.rac") + " exists\n");
  // A file that is no race file: the message says why.
  const auto notes = home / "notes.txt";
  test::WriteAll(notes, Bytes{'h', 'i'});
  EXPECT_NE(Vh({"slot", "2", PathToUtf8(notes)}).status, 0);
  EXPECT_EQ(last.err, "Read Race: Error reading file '" + PathToUtf8(notes) +
                          "': it is not a race file: it begins with no race file version, and is 2 bytes long, not "
                          "the 1328 bytes of the oldest race files\n");
  // Of the oldest race files' size, but with no race name: refused, neither converted nor stored.
  const auto noise = home / "noise.bin";
  // The size is exactly right, so the check of the length passes and the race name has to give the
  // file away.
  test::WriteAll(noise, Bytes(kUnversionedRecordSize, 0x1B));
  EXPECT_NE(Vh({"slot", "2", PathToUtf8(noise)}).status, 0);
  EXPECT_EQ(last.err, "Read Race: Error reading file '" + PathToUtf8(noise) +
                          "': it is not a race file: it is 1328 bytes long, as the oldest race files are, but the race "
                          "name they begin with holds the control character 0x1B at byte 0\n");
  EXPECT_EQ(test::ReadAll(noise), Bytes(kUnversionedRecordSize, 0x1B));
  ASSERT_EQ(Vh({"slots"}).status, 0) << last.err;
  // After four refused files, slot 2 still holds its built-in race.
  EXPECT_NE(last.out.find("Race2 (Bulrathi): Bulrathi.rac\n"), std::string::npos) << last.out;
}

// An old race file is converted onto the slot's record, by vh as by the desktop's slot button: both give the same
// bytes, the slot's own tree and unused bytes kept where the old layout has none.
TEST_F(GameCommandsTest, SlotConvertsAnOldRaceFileOntoTheSlotsRecordAsTheDesktopDoes) {
  Init();
  auto elerian = LoadRaceFile(data / "Elerian.rac");
  // From here to the ninth ruler name, the slot's record gets values that the old layout has no
  // room for, so losing any of them in the conversion would show.
  elerian.UseDefaultTree = 0;
  EXPECT_TRUE(SetPaddedText(elerian.CustomTree.Comment, "Elves' own tree"));
  elerian.CustomTree.Status[40] = 0;
  EXPECT_TRUE(SetFixedText(elerian.RulerNames[8], "Unused ninth"));
  test::WriteAll(data / "Elerian.rac", EncodeRace(elerian));
  const auto old = test::UnversionedFile(test::MakeRace("Oldtimer"));
  test::WriteAll(home / "old.rac", old);
  // A second copy of the same bytes, because the slot command rewrites the file it is given and
  // the desktop needs an unconverted one.
  test::WriteAll(home / "desktop.rac", old);

  ASSERT_EQ(Vh({"slot", "4", PathToUtf8(home / "old.rac")}).status, 0) << last.err;
  // Built the way the conversion should work: start from the slot's record and let the old file
  // overwrite what it does hold. Starting from an empty record would lose the tree set above.
  auto expected = elerian;
  ParseRaceBytes(old, RaceLayout::Unversioned, expected);
  EXPECT_EQ(test::ReadAll(home / "old.rac"), EncodeRace(expected));

  // Slot 4 now points at the converted file. It must go back to Elerian.rac, or the desktop would
  // convert onto a different record and the comparison would prove nothing.
  ASSERT_EQ(Vh({"slot", "4", "Elerian.rac"}).status, 0) << last.err;
  test::ScriptedUserInterface ui;
  Session session{ui, data, home / "config" / "varnex-holl" / "MOO2VxHl.ini"};
  LoadAllRaces(session);
  // The desktop call counts slots from 0, so 3 is the command line's slot 4.
  PutRaceInSlot(session, 3, PathToUtf8(home / "desktop.rac"), {});
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(test::ReadAll(home / "desktop.rac"), test::ReadAll(home / "old.rac"));
}

TEST_F(GameCommandsTest, AnExportOfCustomRacesIsUndoneByRestore) {
  Init();
  auto race = test::MakeRace("Abcdefghijklmnopqrst");  // its small picture does not exist
  ASSERT_EQ(Vh({"slot", "3", WriteRaceFile("long.rac", race)}).status, 0) << last.err;
  // The status reports the missing picture, yet the export goes on with the default one and writes
  // the files, as the list of changed files shows.
  EXPECT_NE(Vh({"export"}).status, 0) << "a missing custom picture is reported";
  EXPECT_NE(last.err.find("ExportRace: Cannot find file " + Quoted(std::string("/pictures/zorgS.bmp")) +
                          ".  Using default image.\n"),
            std::string::npos)
      << last.err;
  // RACES.LBX and RACESEL.LBX are among the files an export writes but are absent here: with
  // default pictures they come out byte for byte as they were.
  EXPECT_EQ(ChangedDataFiles(),
            (std::vector<std::string>{"ESTRINGS.LBX", "RACESTUF.LBX", "STARNAME.LBX", "RACENAME.LBX", "SHIPNAME.LBX"}));
  // A file that has grown makes the restore prove more: it must bring back the old length as well
  // as the old bytes.
  EXPECT_GT(GameFile("ESTRINGS.LBX").size(), originals["ESTRINGS.LBX"].size());

  ASSERT_EQ(Vh({"restore"}).status, 0) << last.err;
  EXPECT_NE(last.err.find("Restore Game Files: Restored from their backups"), std::string::npos) << last.err;
  EXPECT_TRUE(ChangedDataFiles().empty());
}

TEST_F(GameCommandsTest, AGameFileOfSeveralSpellingsIsToldAndBackedUpExportedAndRestoredAsOne) {
  if (!test::NamesAreCaseSensitive()) GTEST_SKIP() << test::kCaseInsensitiveNames;
  // A second spelling beside the game's own, with other bytes.
  const Bytes other(originals["RACESTUF.LBX"].size(), 7);
  test::WriteAll(game / "racestuf.lbx", other);
  test::WriteAll(game / "RaceStuf.lbx", other);
  Init();
  EXPECT_NE(last.err.find("'RACESTUF.LBX' 'RaceStuf.lbx' 'racestuf.lbx'"), std::string::npos) << last.err;
  // The first and the last occurrence are at the same place, so there is no second one.
  EXPECT_EQ(last.err.find("Game Files:"), last.err.rfind("Game Files:")) << "told once: " << last.err;
  // The three spellings share one backup name, so the content shows which file was taken: the one
  // listed first, with the game's own bytes.
  EXPECT_EQ(test::ReadAll(game / "racestuf.bak"), originals["RACESTUF.LBX"]) << "the backup of the first";

  auto race = test::MakeRace("Abcdefghijklmnopqrst");
  ASSERT_EQ(Vh({"slot", "3", WriteRaceFile("long.rac", race)}).status, 0) << last.err;
  // The status is left unchecked because this race lacks its small picture, for which an export
  // reports failure though it writes the files.
  Vh({"export"});
  EXPECT_NE(GameFile("RACESTUF.LBX"), originals["RACESTUF.LBX"]);
  EXPECT_EQ(GameFile("racestuf.lbx"), other);
  EXPECT_EQ(GameFile("RaceStuf.lbx"), other);
  ASSERT_EQ(Vh({"restore"}).status, 0) << last.err;
  EXPECT_EQ(GameFile("RACESTUF.LBX"), originals["RACESTUF.LBX"]);
  EXPECT_EQ(GameFile("racestuf.lbx"), other);
}

TEST_F(GameCommandsTest, ApplyChangesExactlyTheSavedGamesPlayerBytes) {
  Init();
  // A race of the Alkari's name for slot 1, with its own personality, objective, tree and picks.
  auto alkari = test::MakeRace("Alkari");
  alkari.Personality = 3;
  alkari.Objective = 2;
  alkari.UseDefaultTree = 0;
  alkari.CustomTree.Status.fill(1);
  alkari.CustomTree.Status[7] = 0;
  alkari.CustomTree.Status[50] = 0;
  // Index 30 is the first that WithOneAbility tries, so for this race the expected second copy
  // gains the warlord.
  ASSERT_EQ(alkari.Picks[30], 0) << "no warlord";
  ASSERT_EQ(Vh({"slot", "1", WriteRaceFile("alkari.rac", alkari)}).status, 0) << last.err;

  const auto& saved = originals["SAVE1.GAM"];
  auto without = saved;  // players: 0 Mrrshan (at the keyboard), 1 Alkari, 2 Human, 3 Trilarian, 4 no slot's, 5 the end
  const auto p1 = PlayerAt(1);
  // Personality is at 39 and objective at 40 within the record, here bytes 112862 and 112863 of
  // the file.
  without[p1 + 39] = 3;
  without[p1 + 40] = 2;
  // The tree's states begin at 279, so state 7 is byte 112823 + 279 + 7 = 113109. The other states
  // are 1 in the race and need no change here, so the saved game must hold the same values
  // already.
  without[p1 + 279 + 7] = 0;
  without[p1 + 279 + 50] = 0;
  auto with = without;
  // Players by index from 0, with the picks of slots 1, 6 and 13. Players 0 and 4 are absent: the
  // first keeps its own picks, and the last has no slot's race.
  const std::pair<std::size_t, PicksBlock> normalized[] = {
      {1, alkari.Picks}, {2, SampleGameRace(5).picks}, {3, SampleGameRace(12).picks}};
  for (const auto& [player, picks] : normalized) {
    const auto values = PicksToGameValues(picks);
    // The record holds the picks twice, 31 bytes apart. The first copy is as converted and the
    // second has the extra ability, so the two must not be swapped.
    PutBlock(with, PlayerAt(player) + 2207, values);
    PutBlock(with, PlayerAt(player) + 2238, WithOneAbility(values));
  }

  const struct {
    const char* option;
    const Bytes& expected;
  } cases[] = {{"--no-normalize", without}, {"--normalize", with}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const auto copy = home / "SAVE1.GAM";
    // Every round starts from the untouched saved game; otherwise the second option would work on
    // the result of the first.
    test::WriteAll(copy, saved);
    ASSERT_EQ(Vh({"apply", PathToUtf8(copy), c.option}).status, 0) << last.err;
    EXPECT_EQ(last.err, std::string("Apply: You're saved game has been modified!\n") + kSampleApplyLines);
    EXPECT_TRUE(test::ReadAll(copy) == c.expected);
  }
  test::WriteAll(home / "SAVE1.GAM", saved);
  ASSERT_EQ(Vh({"apply", PathToUtf8(home / "SAVE1.GAM")}).status, 0) << last.err;
  EXPECT_TRUE(test::ReadAll(home / "SAVE1.GAM") == with) << "normalization is on by default";
  // The update is undone.
  ASSERT_EQ(Vh({"restore-save", PathToUtf8(home / "SAVE1.GAM")}).status, 0) << last.err;
  // All three copies hold these same bytes, since each apply began from the original. Which copy
  // is taken by default is therefore not shown here; the next test tells copies apart.
  EXPECT_TRUE(test::ReadAll(home / "SAVE1.GAM") == saved);
  // Each of the three updates left its copy, listed oldest first.
  ASSERT_EQ(Vh({"restore-save", "--list", PathToUtf8(home / "SAVE1.GAM")}).status, 0) << last.err;
  // One line for each copy. The restore just made has added none to the list and removed none.
  EXPECT_EQ(std::count(last.out.begin(), last.out.end(), '\n'), 3) << last.out;
  // A search backwards from position 0 can match only at the start, so this asks whether the list
  // begins with copy 1.
  EXPECT_EQ(last.out.rfind("1  ", 0), 0u) << last.out;
  EXPECT_NE(last.out.find("\n3  "), std::string::npos) << last.out;
  EXPECT_NE(Vh({"restore-save", "--list", PathToUtf8(home / "never.gam")}).status, 0);

  const auto shortGame = home / "short.gam";
  // Cuts into a record: player 2, counted from 0, starts at 116576 and ends at 120329, the figure
  // in the message. The length check afterwards shows that the refused file was not touched.
  test::WriteAll(shortGame, Bytes(saved.begin(), saved.begin() + 120000));
  EXPECT_NE(Vh({"apply", PathToUtf8(shortGame)}).status, 0);
  EXPECT_EQ(last.err, "Apply: Error modifying saved game: '" + PathToUtf8(shortGame) +
                          "': it is 120000 bytes long and ends inside the player records, which reach to 120329\n");
  EXPECT_EQ(test::ReadAll(shortGame).size(), 120000u);
}

TEST_F(GameCommandsTest, ApplyTellsEachPlayersPartAndRestoresAChosenCopy) {
  Init();
  const auto save = home / "SAVE1.GAM";
  const auto& saved = originals["SAVE1.GAM"];
  test::WriteAll(save, saved);
  ASSERT_EQ(Vh({"apply", "--json", PathToUtf8(save)}).status, 0) << last.err;
  // Compared whole, so a changed key, order or space fails. A player without a slot has null and
  // not 0, and only the first player kept its own.
  EXPECT_EQ(last.out, "{\"saved_game\": " + cli::JsonString(PathToUtf8(save)) +
                          ", \"modified\": true, \"players\": ["
                          "{\"player\": 1, \"race\": \"Mrrshan\", \"slot\": 9, \"kept_its_own\": true}, "
                          "{\"player\": 2, \"race\": \"Alkari\", \"slot\": 1, \"kept_its_own\": false}, "
                          "{\"player\": 3, \"race\": \"Human\", \"slot\": 6, \"kept_its_own\": false}, "
                          "{\"player\": 4, \"race\": \"Trilarian\", \"slot\": 13, \"kept_its_own\": false}, "
                          "{\"player\": 5, \"race\": \"Vorquel\", \"slot\": null, \"kept_its_own\": false}]}\n");
  // The state between the two applies, which copy 2 has to give back.
  const auto once = test::ReadAll(save);

  // Slots of other races: no player is a slot's, which is a warning, not a success.
  for (const auto* slot : {"1", "6", "9", "13"}) {
    // These are the four slots that matched a player before. With all of them renamed, no player's
    // race is found in any slot.
    ASSERT_EQ(Vh({"slot", slot, WriteRaceFile(std::string("other") + slot + ".rac", test::MakeRace("Other"))}).status,
              0)
        << last.err;
  }
  EXPECT_NE(Vh({"apply", PathToUtf8(save)}).status, 0);
  EXPECT_EQ(last.err.rfind("Apply: No player's race in " + Quoted(PathToUtf8(save)) +
                               " is a slot's race: each player got only the default tree.\nPlayer 1 (Mrrshan) has "
                               "no slot's race",
                           0),
            0u)
      << last.err;

  // Copy 1 is the saved game before the first apply, copy 2 before the second.
  ASSERT_EQ(Vh({"restore-save", "--copy", "2", PathToUtf8(save)}).status, 0) << last.err;
  EXPECT_TRUE(test::ReadAll(save) == once);
  // Copy 1 still means the oldest after copy 2 was restored, so restoring does not renumber the
  // copies.
  ASSERT_EQ(Vh({"restore-save", "--copy", "1", PathToUtf8(save)}).status, 0) << last.err;
  EXPECT_TRUE(test::ReadAll(save) == saved);
  EXPECT_NE(Vh({"restore-save", "--copy", "7", PathToUtf8(save)}).status, 0);
  EXPECT_EQ(last.err.rfind("Restore Saved Game: There is no copy 7 of " + Quoted(PathToUtf8(save)), 0), 0u) << last.err;
}

TEST_F(GameCommandsTest, ExtractFillsEachSlotAsItHoldsItAndSaysWhichFilesItReplaced) {
  Init();
  auto alkari = LoadRaceFile(data / "Alkari.rac");
  EXPECT_TRUE(SetPaddedText(alkari.CustomTree.Comment, "Birds only"));
  alkari.CustomTree.Status[7] = 0;
  alkari.SmallPicDefault = 0;
  EXPECT_TRUE(SetPaddedText(alkari.SmallPicPath, "AlkariS.bmp"));
  // Flips one bit, and the same flip on the expected record further down undoes it.
  alkari.Picks[2] ^= 1;  // the game's own picks come back
  test::WriteAll(data / "Alkari.rac", EncodeRace(alkari));

  ASSERT_EQ(Vh({"extract"}).status, 0) << last.err;
  // Takes whatever entry comes first, which is enough because one file was kept; with more, the
  // order would be unspecified.
  const auto kept = fs::directory_iterator(data / "Replaced Races")->path();
  EXPECT_EQ(test::ReadAll(kept), EncodeRace(alkari)) << "the player's file kept before it was replaced";
  EXPECT_NE(last.err.find("Extract Races: The game's own races replaced 13 race files in " +
                          Quoted(DirectoryText(data)) + ": Alkari.rac, Bulrathi.rac, "),
            std::string::npos)
      << last.err;
  EXPECT_NE(last.err.find(". 1 held a race of its own and is kept: Alkari.rac as " + Quoted(kept) + ".\n"),
            std::string::npos)
      << last.err;
  auto expected = alkari;
  expected.Picks[2] ^= 1;
  // An extraction goes back to the game's pictures but leaves the path in place, so the player can
  // choose the custom picture again.
  expected.SmallPicDefault = kDefaultPicture;
  expected.LargePicDefault = kDefaultPicture;
  EXPECT_EQ(EncodeRace(LoadRaceFile(data / "Alkari.rac")), EncodeRace(expected))
      << "the tree and the picture path kept";
}

// A lost or damaged settings file: every command names it, and the init that follows keeps the player's race files.
TEST_F(GameCommandsTest, ALostSettingsFileCostsNoRaceFile) {
  Init();
  auto mine = LoadRaceFile(data / "Meklar.rac");
  mine.Personality = 4;
  mine.UseDefaultTree = 0;
  const auto edited = EncodeRace(mine);
  // Written straight to the data folder, so the settings know nothing of the edit; the last init
  // has to find it by reading the file.
  test::WriteAll(data / "Meklar.rac", edited);
  const auto settings = home / "config" / "varnex-holl" / "MOO2VxHl.ini";
  struct Case {
    const char* fault;
    std::function<void()> make;
    const char* said;
  } cases[] = {
      {"deleted", [&] { fs::remove(settings); }, "not set up yet"},
      {"empty", [&] { test::WriteAll(settings, {}); }, "does not say that Varnex Holl is set up"},
      {"garbage",
       [&] {
         test::WriteAll(settings, Bytes{0x8f, 'x', 0, '=', '\n', 0xff});
       },
       "does not say that Varnex Holl is set up"},
      {"a folder", [&] { fs::create_directories(settings); }, "is a directory"},
      {"over 1 MiB",
       [&] {
         // The text does say that Varnex Holl is installed, and the padding takes it one byte over
         // the limit, to 1048577. So the size alone must be the reason for the refusal.
         std::string text = "[Main]\nInstalled=1\n";
         text.resize((1u << 20) + 1, ';');
         test::WriteAll(settings, AsBytes(text));
       },
       "is 1048577 bytes long, more than the 1048576 expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // remove_all and not remove, because the case before may have left a folder in place of the
    // file. It also accepts a path that is already gone.
    fs::remove_all(settings);
    c.make();
    const bool there = fs::exists(settings);
    EXPECT_NE(Vh({"slots"}).status, 0);
    EXPECT_NE(last.err.find(c.said), std::string::npos) << last.err;
    // A deleted file is the one case where the message need not give the path.
    if (there) {
      EXPECT_NE(last.err.find(PathToUtf8(settings)), std::string::npos) << last.err;
    }
  }
  fs::remove_all(settings);
  Init();
  // Reading the file and encoding it again gives the same bytes, so init left a complete record in
  // the current layout.
  EXPECT_EQ(ReadFileBytes(data / "Meklar.rac"), EncodeRace(LoadRaceFile(data / "Meklar.rac")));
  test::ExpectSampleRace(LoadRaceFile(data / "Meklar.rac"), 7);
  const auto kept = fs::directory_iterator(data / "Replaced Races")->path();
  // The player's edited bytes survive beside the replaced file, although no settings were left to
  // tell that it had been in use.
  EXPECT_EQ(test::ReadAll(kept), edited);
  EXPECT_NE(last.err.find(PathToUtf8(kept)), std::string::npos) << last.err;
}

TEST_F(GameCommandsTest, CommandsNeedInitAndInitNeedsTheGamesFiles) {
  for (const auto* command : {"slots", "extract", "export", "restore"}) {
    SCOPED_TRACE(command);
    EXPECT_NE(Vh({command}).status, 0);
    EXPECT_NE(last.err.find("run 'vh init --game DIR' first"), std::string::npos) << last.err;
  }
  EXPECT_NE(Vh({"init", "--game", PathToUtf8(home / "nowhere")}).status, 0);
  EXPECT_NE(last.err.find("Extract Races: Error extracting races: "), std::string::npos) << last.err;
  EXPECT_NE(last.err.find(PathToUtf8(home / "nowhere")), std::string::npos) << last.err;
}

TEST_F(GameCommandsTest, InitCopiesMissingFilesFromTheCdItIsGiven) {
  const auto cd = home / "cdrom";
  fs::create_directories(cd);
  // Moved, not copied, so the CD folder is the one place the file can come from.
  fs::rename(game / "RACESEL.LBX", cd / "RACESEL.LBX");
  EXPECT_NE(Vh({"init", "--game", PathToUtf8(game)}).status, 0);
  EXPECT_NE(last.err.find("Copying CD Files: "), std::string::npos) << last.err;
  EXPECT_NE(last.err.find("MOO2 Directory: One or more files required"), std::string::npos) << last.err;

  // Run again on the directory where init has just failed, so a failed attempt must not stand in
  // the way of a later one.
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game), "--cd", PathToUtf8(cd)}).status, 0) << last.err;
  // The copy is looked up by its lower-case name, which matters where names are case-sensitive.
  EXPECT_EQ(GameFile("racesel.lbx"), originals["RACESEL.LBX"]);
  EXPECT_TRUE(fs::exists(data / "RaceL12.bmp"));
}

TEST_F(GameCommandsTest, InitTakesAPaletteFileOfThePlayers) {
  auto palette = EncodePalette(SamplePalette());
  // Changes a single byte, at offset 37, so the file differs from the sample palette and the
  // comparison shows whose palette was stored.
  palette[4 * 9 + 1] = 5;
  test::WriteAll(home / "mine.rgb", palette);
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game), "--palette", PathToUtf8(home / "mine.rgb")}).status, 0) << last.err;
  EXPECT_EQ(test::ReadAll(data / "lbPal.rgb"), palette);

  test::WriteAll(home / "bad.rgb", Bytes(10, 1));
  EXPECT_NE(Vh({"init", "--game", PathToUtf8(game), "--palette", PathToUtf8(home / "bad.rgb")}).status, 0);
  EXPECT_NE(last.err.find(PathToUtf8(home / "bad.rgb")), std::string::npos) << last.err;
}

}  // namespace
}  // namespace vh
