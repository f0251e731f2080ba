/*
 * Drives the main window's commands without a window. A Session holds the thirteen race slots, the
 * settings and the game directory, and the commands put their questions to a scripted interface. A
 * test queues answers, runs a command and checks the recorded dialogs, the slots, the settings
 * keys and the bytes on disk; a file dialog or prompt without a queued answer counts as cancelled.
 * RestoreTest adds a sample game, prepared step by step, for the commands that export, extract and
 * restore.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/GameDirectory.h"
#include "game/RaceExport.h"
#include "game/RaceExtraction.h"
#include "game/SampleGame.h"
#include "game/SavedGameBackup.h"
#include "race/RaceFile.h"
#include "shell/MainWindowCommands.h"
#include "shell/StartUpSteps.h"
#include "support/RaceFixtures.h"
#include "support/SampleInstall.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

struct MainWindowTest : testing::Test {
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  // Built from ui and dir, so it has to be declared after them.
  Session session{ui, dir.path(), dir / "MOO2VxHl.ini"};
  std::vector<std::size_t> shown;
  // Stands in for the window: it notes which slots a command wants drawn, counted from 0 and in
  // order.
  DisplaySlot display = [this](std::size_t slot) { shown.push_back(slot); };

  // A race file in the data directory; its full path.
  std::string SaveRaceFile(std::string_view name) {
    // Not const, because SaveRace sets the version in the record it is given. The name is used for
    // both race and file, so a different name gives a separate file.
    auto race = test::MakeRace(name);
    const auto path = PathToUtf8(dir / (std::string(name) + ".rac"));
    EXPECT_TRUE(SaveRace(session.ws, path, race));
    return path;
  }
  std::string RaceName(std::size_t slot) const { return FixedTextToString(session.races[slot].RaceName); }
};

// Slots count from 0 and settings keys from 1, so Race13 belongs to slot 12. One name is bare and
// the other a full path, and both have to be found.
TEST_F(MainWindowTest, LoadAllRacesReadsEverySlotFromTheSettings) {
  SaveRaceFile("Zorgon");
  SaveRaceFile("Krell");
  session.settings.PutIniString("Races", "Race1", "Zorgon.rac");  // a bare name: the data directory
  session.settings.PutIniString("Races", "Race13", PathToUtf8(dir / "Krell.rac"));
  LoadAllRaces(session, display);
  EXPECT_EQ(RaceName(0), "Zorgon");
  EXPECT_EQ(RaceName(12), "Krell");
  // Slots 1 to 11 name no file: each gives the read message and is shown as it was.
  ASSERT_EQ(ui.Warnings().size(), 11u);
  EXPECT_EQ(ui.Warnings()[0],
            (test::RecordedMessage{MessageIcon::Warning, "Read Race", "Error reading file '': no file is named"}));
  // A slot whose read failed is shown as well: 2 races and 11 failures make 13.
  EXPECT_EQ(shown.size(), 13u);
  EXPECT_EQ(RaceName(1), "");
  // 'x' would come back if the key were missing, so the empty text shows that loading stored
  // Race5.
  EXPECT_EQ(session.settings.GetIniString("Races", "Race5", "x"), "");  // every read leaves its key
}

// The race is already in its slot when the display throws. LoadRace stops the exception and
// reports it under a title of its own, so it is not taken for a failed read.
TEST_F(MainWindowTest, AFailureWhileShowingASlotIsReportedAsLoadRace) {
  const auto path = SaveRaceFile("Zorgon");
  LoadRace(session, 4, path, [](std::size_t) { throw std::runtime_error("cannot show"); });
  EXPECT_EQ(RaceName(4), "Zorgon");
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Load Race");
  EXPECT_EQ(ui.Warnings()[0].text, "Error loading race file '" + path + "': cannot show");
}

TEST_F(MainWindowTest, SelectingARaceFileChangesOnlyThatSlotAndItsKey) {
  const auto path = SaveRaceFile("Zorgon");
  ui.fileAnswers.push_back(path);
  SelectRace(session, 0, display);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  // The title counts slots from 1 and names the race that the slot stands for.
  EXPECT_EQ(ui.fileDialogs[0].title, "Open Race for Slot 1 (Alkari)");
  EXPECT_EQ(ui.fileDialogs[0].filter, "MOO2 Race Files (*.rac)|*.rac|All Files (*.*)|*.*");
  EXPECT_EQ(ui.fileDialogs[0].defaultExtension, ".rac");
  EXPECT_EQ(ui.fileDialogs[0].initialName, "*.rac");
  EXPECT_EQ(RaceName(0), "Zorgon");
  EXPECT_EQ(shown, std::vector<std::size_t>{0});
  EXPECT_EQ(session.settings.GetIniString("Races", "Race1", ""), path);
  // The file's text is searched directly, because asking the settings for Race2 can itself leave
  // that key behind.
  const auto text = ReadFileBytes(session.settings.path(), 1 << 16);
  EXPECT_EQ(std::string(text.begin(), text.end()).find("Race2"), std::string::npos);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowTest, CancellingTheRaceDialogChangesNothing) {
  SelectRace(session, 3, display);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(ui.messages.empty());
  // The missing settings file proves that the command returned before it stored a key.
  EXPECT_FALSE(std::filesystem::exists(session.settings.path()));
}

// The first choice succeeds and the second fails on the same slot. The key must go on naming the
// file that the slot really holds, so it may be written after a successful read but not before.
TEST_F(MainWindowTest, AnUnreadableChoiceKeepsTheSlotAndItsKey) {
  const auto keeper = SaveRaceFile("Keeper");
  ui.fileAnswers.push_back(keeper);
  SelectRace(session, 2, display);
  // Ten bytes are too few for a race file in the layouts read here.
  const auto bad = PathToUtf8(dir.Write("bad.rac", Bytes(10, 7)));
  ui.fileAnswers.push_back(bad);
  SelectRace(session, 2, display);
  EXPECT_EQ(RaceName(2), "Keeper");
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Read Race");
  EXPECT_EQ(session.settings.GetIniString("Races", "Race3", ""), keeper) << "the next start finds the slot's race";
  // The one entry comes from the first choice. A failed choice does not redraw the slot, unlike
  // LoadAllRaces, which shows failed slots too.
  EXPECT_EQ(shown, std::vector<std::size_t>{2});
}

// A file of the oldest race files' size that begins with no race name is not turned into a race file.
TEST_F(MainWindowTest, AFileOfTheOldestSizeWithoutARaceNameIsNotConverted) {
  // The size fits the oldest layout, so the control character at byte 0 is what keeps this file
  // from being rewritten.
  Bytes foreign(kUnversionedRecordSize, 0x07);
  const auto path = PathToUtf8(dir.Write("notes.rac", foreign));
  // Placed straight into the slot, so no earlier dialog or message gets in the way of the counts
  // below.
  session.races[4] = test::MakeRace("Keeper");
  ui.fileAnswers.push_back(path);
  SelectRace(session, 4, display);
  EXPECT_EQ(dir.Read("notes.rac"), foreign);
  EXPECT_EQ(session.races[4], test::MakeRace("Keeper"));
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Read Race");
  EXPECT_NE(ui.Warnings()[0].text.find("the race name they begin with holds the control character 0x07 at byte 0"),
            std::string::npos)
      << ui.Warnings()[0].text;
}

TEST_F(MainWindowTest, TheExportsCautionsAreShownWithExportAndCancel) {
  EXPECT_TRUE(AskAboutExportCautions(session)) << "thirteen empty slots: nothing to say";
  EXPECT_TRUE(ui.messages.empty());
  session.races[0] = test::MakeRace("Zorgon");
  // Two slots with the same race are enough for a caution. Indexes 0 and 5 appear in the message
  // as slots 1 and 6.
  session.races[5] = session.races[0];
  // Answers are used up in this order, one for each call. A false result tells the caller not to
  // export.
  ui.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};
  EXPECT_FALSE(AskAboutExportCautions(session)) << "Cancel";
  EXPECT_TRUE(AskAboutExportCautions(session)) << "Export";
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.messages[0].title, "ExportRace");
  EXPECT_NE(ui.messages[0].text.find("Slots 1 and 6 hold the same race 'Zorgon'"), std::string::npos)
      << ui.messages[0].text;
  EXPECT_NE(ui.messages[0].text.find("Yes: Export.  No: Cancel."), std::string::npos) << ui.messages[0].text;
}

TEST_F(MainWindowTest, SetGameDirectoryAddsTheSeparatorAndStoresIt) {
  session.gameDir = "/games/old/";
  // Typed without a closing separator, which the command has to add before it stores the
  // directory.
  ui.promptAnswers.push_back("/games/orion2");
  EXPECT_TRUE(SetGameDirectory(session));
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].title, "MOO2 Directory");
  EXPECT_EQ(ui.prompts[0].text, "Enter the directory name for the location of 'Master of Orion II'.");
  EXPECT_EQ(ui.prompts[0].defaultAnswer, DirectoryText("/games/old/"));
  EXPECT_TRUE(ui.prompts[0].directory) << "with Browse... on the desktop";
  // Both sides pass through DirectoryText, so the comparison does not depend on how the platform
  // writes separators.
  EXPECT_EQ(DirectoryText(session.gameDir), DirectoryText("/games/orion2"));
  EXPECT_EQ(session.settings.GetIniString("Main", "GameDir", ""), DirectoryText(session.gameDir));
}

// Two games are needed to tell whose pieces the export uses. The slots hold the game's own races,
// so exporting them has to reproduce the second game's strings exactly. Pieces left over from the
// first game would bring back its bytes at the two places changed here.
TEST(ExportAfterSetGameDirectoryTest, TheExportUsesThePiecesOfTheNewGame) {
  test::SampleInstall install;
  const auto other = install.temp / "other game";
  WriteSampleGame(other);
  auto strings = test::ReadAll(other / "ESTRINGS.LBX");
  // An XOR with 0xFF changes the byte whatever its value, so the two games differ near the start
  // and at the very end of this file.
  strings[100] ^= 0xFF;
  strings.back() ^= 0xFF;
  test::WriteAll(other / "ESTRINGS.LBX", strings);
  install.ui.promptAnswers.push_back(PathToUtf8(other));
  ASSERT_TRUE(SetGameDirectory(install.session));
  ShowExportOutcome(install.ui, ExportRacesCommand(install.session));
  EXPECT_TRUE(install.ui.Warnings().empty());
  EXPECT_EQ(test::ReadAll(other / "ESTRINGS.LBX"), strings) << "the race names are the game's own";
  EXPECT_TRUE(install.ChangedDataFiles().empty()) << "the first game untouched";
}

// The directory is held in the session and in the settings. A cancelled prompt must leave both, or
// the next start would use a different game than this one.
TEST_F(MainWindowTest, CancelInTheGameDirectoryPromptChangesNothing) {
  session.gameDir = "/games/old/";
  session.settings.PutIniString("Main", "GameDir", "/games/old/");
  EXPECT_FALSE(SetGameDirectory(session));
  EXPECT_EQ(session.gameDir, "/games/old/");
  EXPECT_EQ(session.settings.GetIniString("Main", "GameDir", ""), "/games/old/");
}

// The result is the new state, and the key follows it as '0' or '1'.
TEST_F(MainWindowTest, TogglingNormalizationTwiceReturnsToTheFirstValue) {
  session.normalize = 1;
  EXPECT_FALSE(ToggleNormalize(session));
  EXPECT_EQ(session.settings.GetIniString("Options", "Normalize", ""), "0");
  EXPECT_TRUE(ToggleNormalize(session));
  EXPECT_EQ(session.normalize, 1);
  EXPECT_EQ(session.settings.GetIniString("Options", "Normalize", ""), "1");
  // 7 must go to off like 1 does; a toggle that only flipped the lowest bit would give 6 and stay
  // on.
  session.normalize = 7;  // any non-zero value is on
  EXPECT_FALSE(ToggleNormalize(session));
}

// The cancelled call leaves no message, so the single warning at the end belongs to the missing
// file.
TEST_F(MainWindowTest, ApplyAsksForASavedGame) {
  ApplyToChosenSavedGame(session);  // cancelled: nothing
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Open Saved Game");
  EXPECT_EQ(ui.fileDialogs[0].filter, "MOO2 Saved Games (*.gam)|*.gam|All Files (*.*)|*.*");
  EXPECT_EQ(ui.fileDialogs[0].defaultExtension, ".gam");
  EXPECT_TRUE(ui.messages.empty());
  const auto missing = PathToUtf8(dir / "missing.gam");
  ui.fileAnswers.push_back(missing);
  ApplyToChosenSavedGame(session);
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].text, "Error modifying saved game: '" + missing + "': does not exist");
}

// Saved games live in the game directory: the dialog opens there, then where the last one was found.
TEST_F(MainWindowTest, ApplysDialogOpensInTheGameDirectoryThenTheLastFolder) {
  session.gameDir = dir / "game";
  ApplyToChosenSavedGame(session);  // cancelled
  EXPECT_EQ(ui.fileDialogs.back().initialName, DirectoryText(dir / "game") + "*.gam");
  ui.fileAnswers.push_back(PathToUtf8(dir / "saves" / "SAVE1.GAM"));
  // Nothing was created at this path, so the update itself fails, yet its folder is still
  // remembered. The third call is cancelled and serves to show where its dialog opens.
  ApplyToChosenSavedGame(session);
  ApplyToChosenSavedGame(session);
  EXPECT_EQ(ui.fileDialogs.back().initialName, DirectoryText(dir / "saves") + "*.gam");
}

// Walks through cancel, No and Yes in turn on one updated file. The saved game is a copy placed
// outside the game folder, so the commands have to work on the path chosen in the dialog.
TEST_F(MainWindowTest, RestoreSavedGameAsksForTheSavedGameAndPutsItBack) {
  const auto save = dir / "SAVE2.GAM";
  WriteSampleGame(dir / "game");
  const auto before = test::ReadAll(dir / "game" / "SAVE1.GAM");
  test::WriteAll(save, before);
  ui.fileAnswers.push_back(PathToUtf8(save));
  ApplyToChosenSavedGame(session);
  // If the update changed nothing, a restore could not be told from doing nothing. The message, if
  // there is one, explains the failure.
  ASSERT_NE(test::ReadAll(save), before) << (ui.messages.empty() ? "" : ui.messages[0].text);
  ui.messages.clear();
  RestoreChosenSavedGame(session);  // cancelled: nothing
  EXPECT_TRUE(ui.messages.empty());
  const auto updated = test::ReadAll(save);
  const auto copy = NewestSavedGameCopy(session.ws, save);
  // Has to stop the test here, because the question below reads takenAt through copy.
  ASSERT_TRUE(copy);
  const std::string question =
      "Replace " + Quoted(PathToUtf8(save)) + " with its copy from before the update of " + copy->takenAt + "?";
  ui.fileAnswers.push_back(PathToUtf8(save));
  ui.messageAnswers.push_back(MessageAnswer::No);
  RestoreChosenSavedGame(session);
  EXPECT_EQ(test::ReadAll(save), updated);
  // With a single copy there is no older one to offer, so No ends the command after one question
  // and without a report.
  EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{{MessageIcon::Question, "Restore Saved Game", question}}));
  ui.messages.clear();
  ui.fileAnswers.push_back(PathToUtf8(save));
  ui.messageAnswers.push_back(MessageAnswer::Yes);
  RestoreChosenSavedGame(session);
  EXPECT_EQ(ui.fileDialogs.back().title, "Open Saved Game");
  EXPECT_EQ(test::ReadAll(save), before);
  // The question comes first, then the report that the file was put back.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, question);
  EXPECT_EQ(ui.messages[1].icon, MessageIcon::Information);
}

TEST_F(MainWindowTest, RestoreSavedGameOffersTheOlderCopiesInTurn) {
  const auto save = dir / "SAVE2.GAM";
  WriteSampleGame(dir / "game");
  const auto before = test::ReadAll(dir / "game" / "SAVE1.GAM");
  test::WriteAll(save, before);
  // Each update first keeps a copy of the file as it is, so two rounds leave two copies. The older
  // one holds the untouched game, the newer one the result of the first update.
  for (int i = 0; i < 2; ++i) {
    ui.fileAnswers.push_back(PathToUtf8(save));
    ApplyToChosenSavedGame(session);
  }
  const auto copies = SavedGameCopies(session.ws, save);
  ASSERT_EQ(copies.size(), 2u);
  ui.messages.clear();
  ui.fileAnswers.push_back(PathToUtf8(save));
  // With an older copy at hand, No means 'go on to the next one' and not 'stop'.
  ui.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};  // Older Copy, then Yes for the oldest
  RestoreChosenSavedGame(session);
  // Equal to the bytes from before both updates, which shows that the oldest copy was used and not
  // the one offered first.
  EXPECT_EQ(test::ReadAll(save), before);
  ASSERT_EQ(ui.messages.size(), 3u);
  // The list runs from oldest to newest, so copies[1] is offered first and copies[0] after it.
  EXPECT_EQ(ui.messages[0].text, "Replace " + Quoted(PathToUtf8(save)) + " with its copy from before the update of " +
                                     copies[1].takenAt +
                                     "?\n\n1 older copy is kept too.\n\nYes: Restore.  No: Older Copy.");
  EXPECT_NE(ui.messages[1].text.find(copies[0].takenAt), std::string::npos) << ui.messages[1].text;
  EXPECT_EQ(ui.messages[2].icon, MessageIcon::Information);
}

// The sample game prepared as the start-up prepares it, with its seven data files as the game had them.
struct RestoreTest : MainWindowTest {
  // Keyed by the names in kRequiredGameFiles, which need not be spelled as on disk.
  std::map<std::string, Bytes> originals;

  RestoreTest() {
    const auto game = dir / "game";
    WriteSampleGame(game);
    // ReadGameSettings takes the directory from the settings, so these keys must be stored before
    // it runs.
    session.settings.PutIniString("Main", "GameDir", PathToUtf8(game) + kPathSeparator);
    session.settings.PutIniInt("Main", "Installed", 1);
    ReadGameSettings(session);
    // Current looks in session.gameDir, so this has to follow ReadGameSettings. It also has to
    // come before the preparation steps, so that the bytes are the game's own.
    for (const auto name : kRequiredGameFiles) {
      originals[std::string(name)] = Current(name);
    }
    PrepareGameDirectory(session);
    MakeDataPieces(session);
    LoadGamePalette(session);
    EnsureRacePictures(session);
    // Fills the slots and writes their race files, so each test starts with files that agree with
    // the game.
    ExtractRaces(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session));
  }
  // Resolves the name first: the tests ask for 'estrings.lbx', while the sample game writes
  // 'ESTRINGS.LBX'.
  Bytes Current(std::string_view name) const { return ReadFileBytes(ResolveGameFile(session.gameDir, name), 1 << 24); }
  void ExpectOriginals() const {
    for (const auto& [name, bytes] : originals) EXPECT_EQ(Current(name), bytes) << name;
  }
};

// "&Extract Races" asks before it writes over race files that hold races of their own; No changes nothing.
TEST_F(RestoreTest, ExtractRacesAsksBeforeItReplacesAPlayersRaceFiles) {
  ui.messages.clear();
  ExtractRacesIntoSlots(session);  // the files hold the game's races: nothing to ask
  EXPECT_TRUE(ui.Warnings().empty());
  // Other messages are allowed here; just a question would be wrong.
  EXPECT_TRUE(std::none_of(ui.messages.begin(), ui.messages.end(),
                           [](const auto& m) { return m.icon == MessageIcon::Question; }));

  auto mine = LoadRaceFile(dir / "Darlok.rac");
  // One changed field is enough for the file to count as the player's own.
  mine.Objective = 2;
  test::WriteAll(dir / "Darlok.rac", EncodeRace(mine));
  const auto before = test::ReadAll(dir / "Darlok.rac");
  ui.messages.clear();
  ui.messageAnswers.push_back(MessageAnswer::No);
  ExtractRacesIntoSlots(session);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.messages[0].title, "Extract Races");
  EXPECT_NE(ui.messages[0].text.find(PathToUtf8(dir / "Darlok.rac")), std::string::npos) << ui.messages[0].text;
  EXPECT_EQ(ui.messages[0].text.find("Alkari"), std::string::npos) << "only the files that differ";
  EXPECT_EQ(test::ReadAll(dir / "Darlok.rac"), before);
  // No must stop the command before it sets a copy aside, not just before it overwrites the file.
  EXPECT_FALSE(std::filesystem::exists(dir / "Replaced Races"));

  ui.messageAnswers.push_back(MessageAnswer::Yes);
  ExtractRacesIntoSlots(session);
  EXPECT_NE(test::ReadAll(dir / "Darlok.rac"), before);
  // Takes the first entry without assuming its name. The folder must hold a file by now, since the
  // iterator of an empty folder cannot be read.
  const auto kept = std::filesystem::directory_iterator(dir / "Replaced Races")->path();
  EXPECT_EQ(test::ReadAll(kept), before);
}

// After an export the game holds the player's races: the extraction names their slots and offers the restore first.
TEST_F(RestoreTest, ExtractRacesAfterAnExportOffersToRestoreTheGameFilesFirst) {
  // Index 2 is slot 3 in the messages and belongs to the Darlok in the sample game, which is the
  // name expected back at the end.
  EXPECT_TRUE(SetFixedText(session.races[2].RaceName, "Zorgon"));
  session.races[2].Personality = 3;
  ShowExportOutcome(ui, ExportRacesCommand(session));
  ASSERT_TRUE(ui.Warnings().empty()) << ui.Warnings()[0].text;
  const auto exported = Current("estrings.lbx");

  ui.messages.clear();
  ui.messageAnswers = {MessageAnswer::Cancel};
  ExtractRacesIntoSlots(session);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(ui.messages[0].text.rfind("The game's files hold an export: Slot 3 (Zorgon) is a race of your own", 0), 0u)
      << ui.messages[0].text;
  EXPECT_NE(ui.messages[0].text.find("Yes: Restore First.  No: Extract Anyway."), std::string::npos);
  EXPECT_EQ(Current("estrings.lbx"), exported) << "Cancel changes nothing";

  ui.messages.clear();
  // This one answer leads to two steps, first the restore and then the extraction. The order
  // matters: extracting first would read 'Zorgon' back from the exported files.
  ui.messageAnswers = {MessageAnswer::Yes};  // Restore First
  ExtractRacesIntoSlots(session);
  ExpectOriginals();
  EXPECT_EQ(FixedTextToString(session.races[2].RaceName), "Darlok") << "extracted from the game's own files";
  EXPECT_EQ(session.races[2].Personality, kNoneChosen);
}

TEST_F(RestoreTest, AfterAnExportOfLongerNamesTheGameFilesAreTheGamesOwnAgain) {
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    // The longest of these, 'Longer Race Name 12', has 19 letters and still fits a race name's 20
    // letters and closing zero.
    EXPECT_TRUE(SetFixedText(session.races[slot].RaceName, "Longer Race Name " + std::to_string(slot)));
    session.races[slot].Picks[0] = 3;
  }
  ShowExportOutcome(ui, ExportRacesCommand(session));
  ASSERT_TRUE(ui.Warnings().empty()) << ui.Warnings()[0].text;
  // The strings file has grown, so a restore must bring back its old length too and cannot just
  // write over the changed bytes.
  EXPECT_GT(Current("estrings.lbx").size(), originals["estrings.lbx"].size());
  EXPECT_NE(Current("racestuf.lbx"), originals["racestuf.lbx"]);
  const auto races = session.races;

  ui.messageAnswers.push_back(MessageAnswer::Yes);
  RestoreGameFilesCommand(session);
  // The last message reports the result, so the question is the one before it.
  const auto question = ui.messages[ui.messages.size() - 2];
  EXPECT_EQ(question.icon, MessageIcon::Question);
  EXPECT_EQ(question.title, "Restore Game Files");
  for (const auto name : test::kSampleDataFiles) {
    // The line break and the indent tie the match to an entry of the list, not to a mention
    // elsewhere in the text.
    EXPECT_NE(question.text.find("\n    " + std::string(name)), std::string::npos) << "as spelled on disk: " << name;
  }
  EXPECT_EQ(ui.messages.back().icon, MessageIcon::Information);
  ExpectOriginals();
  EXPECT_EQ(session.races, races);  // the slots stay as they were
}

TEST_F(RestoreTest, NoLeavesTheGameFilesAsTheyAre) {
  EXPECT_TRUE(SetFixedText(session.races[0].RaceName, "Zorgon"));
  ShowExportOutcome(ui, ExportRacesCommand(session));
  const auto exported = Current("estrings.lbx");
  ui.messageAnswers.push_back(MessageAnswer::No);
  RestoreGameFilesCommand(session);
  EXPECT_EQ(Current("estrings.lbx"), exported);
  // The question is the last message, so nothing was reported as restored.
  EXPECT_EQ(ui.messages.back().icon, MessageIcon::Question);
}

}  // namespace
}  // namespace vh
