/*
 * Checks how a game folder is looked up, checked, backed up, filled from a CD and found under a
 * home folder. A test builds real files in a temporary folder, queues answers in a scripted user
 * interface, calls the function and then compares the recorded prompts and messages and the files
 * on disk. Data files are written with upper-case names but asked for in lower case, so nearly
 * every test also exercises the lookup that ignores case. Expected messages are compared as whole
 * texts, so a change of wording or spacing there must be made here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/PathText.h"
#include "game/GameDirectory.h"
#include "game/InstallSearch.h"
#include "support/FileSystemTraits.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;

// Compared character by character with the prompt, so the two spaces after the full stop count.
const std::string kCdPrompt =
    "Varnex Holl needs to copy a couple of files from your MOO2 CD.  Please place the CD in the drive and enter "
    "its path below.";
// The same message is expected whether the source file is absent, the target folder is relative or
// the prompt was cancelled; the cause is not part of it.
const RecordedMessage kCdCopyFailed{MessageIcon::Warning, "CD Copy",
                                    "Error copying files from CD.  This may cause some problems when editing races."};

// Distinct contents per file, so that a copy can be told from its source's neighbours.
Bytes ContentOf(std::string_view name) { return Bytes(name.begin(), name.end()); }

std::string Upper(std::string_view name) {
  // Works on a copy, so the caller's name keeps its case and can still serve as the file's
  // contents.
  std::string out(name);
  // toupper is defined only for values of unsigned char and EOF, so a negative char has to be
  // converted first.
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A folder of data files named as a DOS or GOG install names them: upper case.
void WriteGameFiles(const fs::path& dir, std::initializer_list<std::string_view> names) {
  // Creates missing parents too and accepts a folder that is already there, so a test may call
  // this twice for one folder.
  fs::create_directories(dir);
  // Only the name on disk is upper-cased. The contents are the name as given: "races.lbx" becomes
  // RACES.LBX holding the nine bytes "races.lbx".
  for (const auto name : names) test::WriteAll(dir / Upper(name), ContentOf(name));
}

// The folder as the prompts take it and the messages show it.
std::string DirText(fs::path dir) { return DirectoryText(dir.make_preferred()); }

// Reads the permission bits instead of trying to write, so the answer does not depend on the
// rights of the user running the tests.
bool IsWritableByOwner(const fs::path& path) {
  return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

// Shared setup for the tests that need a workspace. It only names the game and CD folders; neither
// exists until a test creates it, and several tests depend on that absence.
class GameDirectoryTest : public testing::Test {
 protected:
  // Members are initialised in the order they are declared: the workspace needs temp and ui, and
  // the paths below need temp, so these two stay first.
  test::TempDir temp;
  test::ScriptedUserInterface ui;
  Workspace ws{ui, temp.path(), temp.path()};
  fs::path game = temp / "MPS" / "ORION2";
  fs::path cd = temp / "cdrom";
  // A separate copy, because the check takes the directory by reference and replaces it with the
  // player's answer. The path in game stays fixed for comparison.
  fs::path gameDir = game;

  // Writes the complete set that the directory check demands. Removing a single one of them is
  // enough to make the check ask for another directory.
  void WriteAllRequired() {
    WriteGameFiles(game, {"estrings.lbx", "racename.lbx", "racestuf.lbx", "races.lbx", "starname.lbx", "shipname.lbx",
                          "racesel.lbx"});
  }
};

TEST(FileExistsTest, CountsOrdinaryFilesByTheirLiteralName) {
  test::TempDir temp;
  const auto file = temp.Write("races.lbx", ContentOf("x"));
  fs::create_directory(temp / "folder.lbx");
  EXPECT_TRUE(FileExists(PathToUtf8(file)));
  EXPECT_FALSE(FileExists(PathToUtf8(temp / "folder.lbx")));  // a directory
  EXPECT_FALSE(FileExists(PathToUtf8(temp / "*.lbx")));       // never a pattern
  EXPECT_FALSE(FileExists(PathToUtf8(temp / "races.lb?")));
  EXPECT_FALSE(FileExists(PathToUtf8(temp / "missing.lbx")));
  // Here the parent folder is missing as well, which must give a plain false and not an exception.
  EXPECT_FALSE(FileExists(PathToUtf8(temp / "missing" / "races.lbx")));
  EXPECT_FALSE(FileExists("races.lbx"));  // relative: never the current directory
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("   "));
}

// Only the last extension is exchanged, so "archive.tar.gz" keeps its ".tar". The stem keeps its
// case while the new extension is lower case, and a final dot counts as an empty extension:
// "trailing." does not become "trailing..bak".
TEST(BackupNameTest, ReplacesTheExtensionOfTheFileName) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"estrings.lbx", "estrings.bak"},
      {"ESTRINGS.LBX", "ESTRINGS.bak"},
      {"archive.tar.gz", "archive.tar.bak"},
      {"trailing.", "trailing.bak"},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupName(c.name), c.expected) << c.name;
}

TEST_F(GameDirectoryTest, ResolvesGameFilesWhateverTheirCase) {
  WriteGameFiles(game, {"estrings.lbx"});
  EXPECT_EQ(ResolveGameFile(gameDir, "estrings.lbx"), game / "ESTRINGS.LBX");
  EXPECT_EQ(ResolveGameFile(gameDir, "EStrings.lbx"), game / "ESTRINGS.LBX");
  EXPECT_TRUE(GameFileExists(gameDir, "EStrings.lbx"));
  // A file that is not there yet is named as asked.
  EXPECT_EQ(ResolveGameFile(gameDir, "estrings.bak"), game / "estrings.bak");
  EXPECT_FALSE(GameFileExists(gameDir, "estrings.bak"));
}

// Upper-case letters sort before lower-case ones, so RACES.LBX comes before races.lbx and
// RaceStuf.lbx before racestuf.lbx. An exact match gets no preference: asking for "races.lbx"
// still yields RACES.LBX. That keeps every caller on the same file, however it spells the name.
TEST_F(GameDirectoryTest, OfSeveralSpellingsTakesTheFirstInSortedOrderAndIgnoresFolders) {
  if (!test::NamesAreCaseSensitive()) GTEST_SKIP() << test::kCaseInsensitiveNames;
  WriteGameFiles(game, {"races.lbx"});
  test::WriteAll(game / "races.lbx", ContentOf("lower"));
  test::WriteAll(game / "RaceStuf.lbx", ContentOf("mixed"));
  test::WriteAll(game / "racestuf.lbx", ContentOf("lower"));
  // The only entry matching racesel.lbx is this folder, so the lookup at the end must find no
  // file.
  fs::create_directory(game / "RaceSel.LBX");
  for (const auto* asked : {"races.lbx", "RACES.LBX", "Races.lbx"}) {
    EXPECT_EQ(ResolveGameFile(gameDir, asked), game / "RACES.LBX") << asked;
  }
  for (const auto* asked : {"racestuf.lbx", "RaceStuf.lbx", "RACESTUF.LBX"}) {
    EXPECT_EQ(ResolveGameFile(gameDir, asked), game / "RaceStuf.lbx") << asked;
  }
  // The listing keeps the spellings that lose as well, in sorted order, with the one that is used
  // in front.
  EXPECT_EQ(GameDirectoryListing(gameDir).Spellings("races.lbx"),
            (std::vector{game / "RACES.LBX", game / "races.lbx"}));
  EXPECT_FALSE(GameFileExists(gameDir, "racesel.lbx"));
}

// Duplicate spellings are no reason to refuse a directory: the check still returns true and gives
// an information message. Two names are doubled here, a data file and a backup, and both must
// appear in a single message.
TEST_F(GameDirectoryTest, TheCheckSaysOnceWhichFilesHaveSeveralSpellings) {
  if (!test::NamesAreCaseSensitive()) GTEST_SKIP() << test::kCaseInsensitiveNames;
  WriteAllRequired();
  test::WriteAll(game / "races.lbx", ContentOf("lower"));
  test::WriteAll(game / "Estrings.bak", ContentOf("backup"));
  test::WriteAll(game / "ESTRINGS.BAK", ContentOf("backup"));
  EXPECT_TRUE(FindGameFilesOrAsk(ws, gameDir));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(ui.messages[0].text, "The game directory " + Quoted(DirectoryText(gameDir)) +
                                     " holds game files under more than one spelling:\n    'RACES.LBX' 'races.lbx'\n"
                                     "    'ESTRINGS.BAK' 'Estrings.bak'\nVarnex Holl works on the first of each, in "
                                     "backups, the export and the restore alike.");
}

TEST_F(GameDirectoryTest, AnUpperCaseInstallPassesTheCheck) {
  WriteAllRequired();
  EXPECT_TRUE(FindGameFilesOrAsk(ws, gameDir));
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_EQ(DirText(gameDir), DirText(game));
}

TEST_F(GameDirectoryTest, TheCheckMakesReadOnlyFilesWritable) {
  WriteAllRequired();
  // Replaces the whole permission set, leaving the owner without the write bit that the check has
  // to put back.
  fs::permissions(game / "RACES.LBX", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(FindGameFilesOrAsk(ws, gameDir));
  EXPECT_TRUE(IsWritableByOwner(game / "RACES.LBX"));
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(GameDirectoryTest, AMissingFileAsksForTheDirectoryUntilItIsRight) {
  WriteAllRequired();
  fs::remove(game / "RACESEL.LBX");
  const auto right = temp / "right";
  WriteGameFiles(right, {"estrings.lbx", "racename.lbx", "racestuf.lbx", "races.lbx", "starname.lbx", "shipname.lbx",
                         "racesel.lbx"});
  ui.promptAnswers = {PathToUtf8(right)};  // no trailing separator: one is added
  // The call below overwrites gameDir, while the prompt must show the directory that was found
  // wanting, so it is saved first.
  const auto asked = gameDir;
  // False even though the answer is a good directory: the call only stores the answer, and the
  // next call checks it. Callers therefore have to repeat the check until it returns true.
  EXPECT_FALSE(FindGameFilesOrAsk(ws, gameDir));
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].title, "MOO2 Directory");
  EXPECT_EQ(ui.prompts[0].text,
            "One or more files required by Varnex Holl are missing from the specified game "
            "directory '" +
                DirectoryText(asked) +
                "'.  Please confirm the directory where MOO2 is installed below.  Cancel to exit.");
  // The proposed answer is the general default, not the directory that has just failed.
  EXPECT_EQ(ui.prompts[0].defaultAnswer, DirectoryText(DefaultGameDirectory()));
  EXPECT_EQ(DirText(gameDir), DirText(right));
  EXPECT_TRUE(FindGameFilesOrAsk(ws, gameDir));
  // Still one prompt in total, so the second check passed without asking.
  EXPECT_EQ(ui.prompts.size(), 1u);
}

TEST_F(GameDirectoryTest, CancelAtTheDirectoryPromptEndsTheProgram) {
  const auto before = gameDir;
  // No answer is queued, which the scripted interface treats as Cancel. The exception leaves the
  // directory as it was, because it is replaced only once an answer exists.
  EXPECT_THROW(static_cast<void>(FindGameFilesOrAsk(ws, gameDir)), Cancelled);
  EXPECT_EQ(gameDir, before);
}

TEST_F(GameDirectoryTest, ARelativeGameDirectoryHoldsNothingAndGetsNothing) {
  fs::path relative = "MPS/ORION2/";  // never looked up in the current directory
  ui.promptAnswers = {DirText(game)};
  EXPECT_FALSE(FindGameFilesOrAsk(ws, relative));
  EXPECT_EQ(DirText(relative), DirText(game));
  ui.promptAnswers = {DirText(cd)};
  // Both files are present on the CD, so the relative target is the only thing that can make the
  // copy fail.
  WriteGameFiles(cd, {"starname.lbx", "shipname.lbx"});
  CopyCdFiles(ws, "starname.lbx", "shipname.lbx", "MPS/ORION2/");
  EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{kCdCopyFailed});
  // Looks in the current directory on purpose, where a relative target would have ended up.
  EXPECT_FALSE(fs::exists(fs::path("MPS") / "ORION2" / "starname.lbx"));
}

TEST_F(GameDirectoryTest, BackupsLandBesideUpperCaseFilesOnceForGood) {
  WriteAllRequired();
  for (const auto name : kBackedUpGameFiles) BackupFile(ws, gameDir, name);
  EXPECT_TRUE(ui.messages.empty());
  for (const auto name : kBackedUpGameFiles) {
    const auto backup = game / BackupName(name);  // named as this program spells it
    // The contents of each file are its own lower-case name, so a backup taken from the wrong
    // neighbour would show.
    EXPECT_EQ(test::ReadAll(backup), ContentOf(name)) << name;
  }
  // A later start, after the export changed the data file: the backup keeps the original.
  test::WriteAll(game / "ESTRINGS.LBX", ContentOf("changed"));
  BackupFile(ws, gameDir, "estrings.lbx");
  EXPECT_EQ(test::ReadAll(game / "estrings.bak"), ContentOf("estrings.lbx"));
}

TEST_F(GameDirectoryTest, ABackupInAnyCaseCounts) {
  WriteGameFiles(game, {"races.lbx"});
  test::WriteAll(game / "RACES.BAK", ContentOf("old backup"));
  BackupFile(ws, gameDir, "races.lbx");
  // Where names ignore case, races.bak would find RACES.BAK itself, so the absence of a second
  // file can be tested only where case matters.
  if (test::NamesAreCaseSensitive()) {
    EXPECT_FALSE(fs::exists(game / "races.bak"));
  }
  EXPECT_EQ(test::ReadAll(game / "RACES.BAK"), ContentOf("old backup"));
}

// Neither file is on disk, so both appear in the message spelled as asked. The source is named a
// second time as part of the cause, and the call returns normally instead of throwing.
TEST_F(GameDirectoryTest, ABackupThatCannotBeMadeIsReportedAndStartUpGoesOn) {
  fs::create_directories(game);
  BackupFile(ws, gameDir, "estrings.lbx");
  EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Warning, "Backup",
                                                        "Error backing up file " + Quoted(game / "estrings.lbx") +
                                                            " as " + Quoted(game / "estrings.bak") + ": " +
                                                            Quoted(game / "estrings.lbx") + ": does not exist."}}));
  EXPECT_FALSE(GameFileExists(gameDir, "estrings.bak"));
}

// Both files as the disk spells them, and why the copy failed.
TEST_F(GameDirectoryTest, AFailedBackupNamesBothFilesAsOnDiskAndTheCause) {
  WriteGameFiles(game, {"racesel.lbx"});
  // A folder occupying the backup's name lets the copy fail although its source is readable. The
  // message must give the folder's own spelling, not the racesel.bak that was asked for.
  fs::create_directories(game / "RACESEL.BAK");
  BackupFile(ws, gameDir, "racesel.lbx");
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].text, "Error backing up file " + Quoted(game / "RACESEL.LBX") + " as " +
                                       Quoted(game / "RACESEL.BAK") + ": " + Quoted(game / "RACESEL.BAK") +
                                       ": is a directory.");
}

TEST_F(GameDirectoryTest, CdCopiesFillOnlyTheMissingFile) {
  WriteGameFiles(game, {"starname.lbx"});
  WriteGameFiles(cd, {"starname.lbx", "shipname.lbx"});
  fs::permissions(cd / "SHIPNAME.LBX", fs::perms::owner_read);  // as on a CD
  // Overwrites the installed file with contents unlike those on the CD, so that an unwanted copy
  // over it would be noticed at the end.
  test::WriteAll(game / "STARNAME.LBX", ContentOf("installed"));
  ui.promptAnswers = {PathToUtf8(cd)};
  CopyCdFiles(ws, "starname.lbx", "shipname.lbx", gameDir);
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].title, "Copying CD Files");
  EXPECT_EQ(ui.prompts[0].text, kCdPrompt);
  EXPECT_EQ(ui.prompts[0].defaultAnswer, DirectoryText(DefaultCdPath()));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(test::ReadAll(game / "shipname.lbx"), ContentOf("shipname.lbx"));
  // The source is read-only, and a copy that kept its permissions could not be changed by a later
  // export.
  EXPECT_TRUE(IsWritableByOwner(game / "shipname.lbx"));
  EXPECT_EQ(test::ReadAll(game / "STARNAME.LBX"), ContentOf("installed"));
}

TEST_F(GameDirectoryTest, OnePromptServesBothFilesOfAPair) {
  fs::create_directories(game);
  WriteGameFiles(cd, {"races.lbx", "racesel.lbx"});
  // Only one answer is queued, so asking again for the second file would meet a cancelled prompt.
  ui.promptAnswers = {DirText(cd)};
  CopyCdFiles(ws, "races.lbx", "racesel.lbx", gameDir);
  EXPECT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(test::ReadAll(game / "races.lbx"), ContentOf("races.lbx"));
  EXPECT_EQ(test::ReadAll(game / "racesel.lbx"), ContentOf("racesel.lbx"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GameDirectoryTest, NothingMissingMeansNoPrompt) {
  WriteAllRequired();
  // Goes through the real list of pairs, so a pair naming a file outside the required set would
  // bring up a prompt here.
  for (const auto& [first, second] : kCdGameFiles) CopyCdFiles(ws, first, second, gameDir);
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GameDirectoryTest, AFailedCdCopyIsReportedAndTheSecondFileNotTried) {
  fs::create_directories(game);
  WriteGameFiles(cd, {"shipname.lbx"});  // the first file is not on this "CD"
  ui.promptAnswers = {DirText(cd)};
  CopyCdFiles(ws, "starname.lbx", "shipname.lbx", gameDir);
  EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{kCdCopyFailed});
  EXPECT_FALSE(GameFileExists(gameDir, "starname.lbx"));
  // This file could have been copied; it is missing because the first failure ends the pair.
  EXPECT_FALSE(GameFileExists(gameDir, "shipname.lbx"));
}

// Unlike the directory prompt, cancelling here does not throw: the call ends with the ordinary
// copy warning and leaves the game folder empty.
TEST_F(GameDirectoryTest, CancelAtTheCdPromptCopiesFromTheRootAndFails) {
  fs::create_directories(game);
  CopyCdFiles(ws, "starname.lbx", "shipname.lbx", gameDir);
  EXPECT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{kCdCopyFailed});
  EXPECT_TRUE(fs::is_empty(game));
}

// An install holds at least the data files that are never left on the CD.
void InstallGame(const fs::path& dir) { WriteGameFiles(dir, {"estrings.lbx", "racename.lbx", "racestuf.lbx"}); }

// The result is a proposal, so the folder need not exist; nothing is created in this home.
TEST(FindGameDirectoryTest, WithoutAnInstallProposesTheWinePlaceOfTheCdDefault) {
  test::TempDir home;
  EXPECT_EQ(DirText(FindGameDirectory(home.path())), DirText(home / ".wine" / "drive_c" / "mps" / "orion2"));
}

TEST(FindGameDirectoryTest, FindsUsualInstallsWhateverTheCaseOfTheirFolders) {
  const char* installs[] = {
      ".wine/drive_c/GOG Games/Master of Orion 2",
      "Games/master-of-orion-2/drive_c/MPS/ORION2",  // Lutris
      "Games/Heroic/Prefixes/default/Master of Orion 2/drive_c/GOG Games/Master of Orion 2",
      ".local/share/Steam/steamapps/common/Master of Orion 2",
      "DOSBox/MPS/ORION2",
  };
  for (const auto* install : installs) {
    // A fresh home for each install keeps one found earlier in the loop from hiding one that the
    // search would miss.
    test::TempDir home;
    InstallGame(home / install);
    EXPECT_EQ(DirText(FindGameDirectory(home.path())), DirText(home / install)) << install;
  }
}

TEST(FindGameDirectoryTest, AFolderWithoutTheDataFilesDoesNotCount) {
  test::TempDir home;
  // A folder with a fitting name but no data files must not end the search; the real install
  // elsewhere in the same home has to win.
  fs::create_directories(home / ".wine/drive_c/GOG Games/Master of Orion 2");
  InstallGame(home / "Games/Heroic/Master of Orion 2");
  EXPECT_EQ(DirText(FindGameDirectory(home.path())), DirText(home / "Games/Heroic/Master of Orion 2"));
}

}  // namespace
}  // namespace vh
