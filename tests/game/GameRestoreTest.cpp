/*
 * Checks that restoring turns the game's data files back into their backups, and that a damaged
 * backup is held back. Tests start from a sample install with known original bytes; most first
 * export altered races so that all seven data files differ, then restore and compare with the
 * originals. The damaged cases share one parameterised test, which calls the restore twice: once
 * with its question unanswered and once answered with Yes. Messages pile up in the scripted
 * interface, so they are cleared between the phases that count them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/GameRestore.h"
#include "game/RaceExport.h"
#include "lbx/LbxArchive.h"
#include "lbx/LbxBuilder.h"
#include "support/FileSystemTraits.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Holds a fresh sample install for each test and a helper that brings every data file out of step
// with its backup.
class GameRestoreTest : public testing::Test {
 protected:
  // Exports races with longer names, so that ESTRINGS.LBX grows, other tables and pictures.
  void ExportCustomRaces() {
    // Each assignment touches a different table: names, picks, home stars, rulers and ships.
    // Together with the two pictures below, that makes all seven data files change.
    for (std::size_t n = 0; n < kSlotCount; ++n) {
      auto& race = install.session.races[n];
      EXPECT_TRUE(SetFixedText(race.RaceName, "Longer name " + std::to_string(n)));
      race.Picks[0] = 2;
      race.HomeworldName[0] = 'Q';
      race.RulerNames[0][0] = 'Q';
      race.ShipNames[0][0][0] = 'Q';
    }
    // Slot 3 takes the bitmaps of race 7, which are valid pictures for it but differ from its own.
    auto& race = install.session.races[3];
    race.SmallPicDefault = 0;
    EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(install.data / "RaceS7.bmp")));
    race.LargePicDefault = 0;
    EXPECT_TRUE(SetPaddedText(race.LargePicPath, PathToUtf8(install.data / "RaceL7.bmp")));
    ShowExportOutcome(install.ui, ExportRaceTable(ws, gameDir, install.session.races, install.session.palettes,
                                                  install.session.raceFolders));
    // A fatal assertion leaves only this helper, not the test that called it; the test would then
    // run on with an incomplete export.
    ASSERT_TRUE(install.ui.Warnings().empty());
    // The export reports its success too, and tests that count messages must see only those of the
    // restore.
    install.ui.messages.clear();
    ASSERT_EQ(install.ChangedDataFiles().size(), 7u);
    ASSERT_GT(install.GameFile("ESTRINGS.LBX").size(), install.originals["ESTRINGS.LBX"].size());
  }

  // Must stay ahead of the two references below, which are bound to parts of its session.
  test::SampleInstall install;
  const Workspace& ws = install.session.ws;
  const std::filesystem::path& gameDir = install.session.gameDir;
};

TEST_F(GameRestoreTest, EveryFileBecomesItsBackupAgainInPlace) {
  ExportCustomRaces();
  // A second name for ESTRINGS.LBX: it sees the restored bytes only if the file is written in place.
  fs::create_hard_link(install.game / "ESTRINGS.LBX", install.temp / "estrings-link");
  EXPECT_EQ(GameFilesWithBackups(gameDir),
            (std::vector<std::string>{"ESTRINGS.LBX", "RACENAME.LBX", "RACESTUF.LBX", "RACES.LBX", "STARNAME.LBX",
                                      "SHIPNAME.LBX", "RACESEL.LBX"}))
      << "as spelled on disk";
  RestoreGameFiles(ws, gameDir);
  EXPECT_TRUE(install.ChangedDataFiles().empty());
  // A restore that wrote a new file and renamed it over the old one would leave this link with the
  // exported bytes.
  EXPECT_EQ(ReadFileBytes(install.temp / "estrings-link"), install.originals["ESTRINGS.LBX"]);
  ASSERT_EQ(install.ui.messages.size(), 1u);
  EXPECT_EQ(install.ui.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(install.ui.messages[0].title, "Restore Game Files");
  EXPECT_NE(install.ui.messages[0].text.find("ESTRINGS.LBX, RACENAME.LBX, RACESTUF.LBX, RACES.LBX, STARNAME.LBX, "
                                             "SHIPNAME.LBX, RACESEL.LBX"),
            std::string::npos)
      << install.ui.messages[0].text;
}

TEST_F(GameRestoreTest, OnlyFilesWithABackupAreRestored) {
  ExportCustomRaces();
  fs::remove(install.game / "starname.bak");
  // Taken before the restore, to prove that the file without a backup keeps its exported contents
  // and is not merely different from the original.
  const auto exportedStars = install.GameFile("STARNAME.LBX");
  RestoreGameFiles(ws, gameDir);
  EXPECT_EQ(install.ChangedDataFiles(), std::vector<std::string>{"STARNAME.LBX"});
  EXPECT_EQ(install.GameFile("STARNAME.LBX"), exportedStars);
}

TEST_F(GameRestoreTest, ABackupWithoutItsDataFileMakesItAgain) {
  fs::remove(install.game / "RACESTUF.LBX");
  RestoreGameFiles(ws, gameDir);
  // With no file on disk to copy the spelling from, the new one gets the lower-case name.
  EXPECT_EQ(test::ReadAll(install.game / "racestuf.lbx"), install.originals["RACESTUF.LBX"]);
}

TEST_F(GameRestoreTest, AnArchivePaddedPastItsLastRecordIsRestored) {
  auto padded = install.originals["RACENAME.LBX"];
  // Resizing appends sixteen zero bytes. Bytes after the last record are harmless to an archive,
  // so the backup must pass without a warning and be restored at its full length, padding
  // included.
  padded.resize(padded.size() + 16);
  test::WriteAll(install.game / "racename.bak", padded);
  RestoreGameFiles(ws, gameDir);
  EXPECT_TRUE(install.ui.Warnings().empty());
  EXPECT_EQ(install.GameFile("RACENAME.LBX"), padded);
}

TEST_F(GameRestoreTest, WithoutBackupsThereIsNothingToRestore) {
  for (const auto& entry : fs::directory_iterator(install.game)) {
    // The sample install comes with backups already made, so they have to be removed to reach this
    // state.
    if (entry.path().extension() == ".bak") fs::remove(entry.path());
  }
  EXPECT_TRUE(GameFilesWithBackups(gameDir).empty());
  RestoreGameFiles(ws, gameDir);
  ASSERT_EQ(install.ui.Warnings().size(), 1u);
  EXPECT_EQ(install.ui.Warnings()[0].title, "Restore Game Files");
  EXPECT_NE(install.ui.Warnings()[0].text.find(DirectoryText(gameDir)), std::string::npos);
}

// A backup that is not what it must be, made after an export.
struct DamagedBackup {
  // Also serves as the suffix of the test's name, so it has to be unique and made of characters
  // allowed there.
  const char* fault;
  const char* backup;    // its name
  const char* dataFile;  // the file it is the backup of
  std::function<void(const test::SampleInstall&, const fs::path& backup)> damage;
};

// Builds a well-formed archive with as many records as the given one, each a single zero byte.
// Counting records cannot tell the two apart; only the length of the contents can.
Bytes LbxOfSameCount(ByteView archive) {
  return BuildLbxArchive(std::vector<Bytes>(static_cast<std::size_t>(LbxEntryCount(archive)), Bytes(1)));
}

const DamagedBackup kDamagedBackups[] = {
    {"Empty", "races.bak", "RACES.LBX",
     [](const test::SampleInstall&, const fs::path& backup) { test::WriteAll(backup, {}); }},
    {"CutShort", "races.bak", "RACES.LBX",
     [](const test::SampleInstall&, const fs::path& backup) {
       auto bytes = test::ReadAll(backup);
       bytes.resize(bytes.size() / 2);
       test::WriteAll(backup, bytes);
     }},
    {"ACopyOfAnotherArchive", "races.bak", "RACES.LBX",
     [](const test::SampleInstall& install, const fs::path& backup) {
       // A perfectly sound archive, so checking the format alone would let it through; it has to
       // be recognised as the wrong one.
       test::WriteAll(backup, install.originals.at("RACESEL.LBX"));
     }},
    {"ALinkToATwelveByteFile", "races.bak", "RACES.LBX",
     [](const test::SampleInstall& install, const fs::path& backup) {
       // The old file must go first, since a link cannot be created over an existing name.
       fs::remove(backup);
       test::WriteAll(install.temp / "twelve", Bytes(12, 7));
       fs::create_symlink(install.temp / "twelve", backup);
     }},
    {"RecordsPastTheEnd", "racename.bak", "RACENAME.LBX",
     [](const test::SampleInstall&, const fs::path& backup) {
       auto bytes = test::ReadAll(backup);
       // One byte less is enough: the last record now reaches past the end of the file. This is
       // the opposite of the padded archive, which is accepted.
       bytes.pop_back();
       test::WriteAll(backup, bytes);
     }},
    {"StringsTooShortForThePieces", "estrings.bak", "ESTRINGS.LBX",
     [](const test::SampleInstall& install, const fs::path& backup) {
       test::WriteAll(backup, LbxOfSameCount(install.originals.at("ESTRINGS.LBX")));
     }},
};

class DamagedBackupTest : public GameRestoreTest, public testing::WithParamInterface<DamagedBackup> {};

TEST_P(DamagedBackupTest, IsNamedAndNothingIsRestoredUntilThePlayerSaysSo) {
  // Comparing with a string_view compares the text, whereas two char pointers would compare
  // addresses.
  if (GetParam().fault == std::string_view("ALinkToATwelveByteFile") && !test::SymbolicLinksWork()) {
    GTEST_SKIP() << test::kNoSymbolicLinks;
  }
  ExportCustomRaces();
  const auto backup = install.game / GetParam().backup;
  // Damaged only after the export, so that the export itself has worked with sound backups.
  GetParam().damage(install, backup);
  const auto exported = install.ChangedDataFiles();
  // An unanswered question counts as a refusal, and then the sound backups are not restored
  // either.
  RestoreGameFiles(ws, gameDir);  // the question is not answered
  EXPECT_EQ(install.ChangedDataFiles(), exported) << "nothing was restored";
  ASSERT_EQ(install.ui.Warnings().size(), 1u);
  EXPECT_NE(install.ui.Warnings()[0].text.find(Quoted(backup)), std::string::npos) << install.ui.Warnings()[0].text;

  install.ui.messages.clear();
  install.ui.messageAnswers = {MessageAnswer::Yes};
  RestoreGameFiles(ws, gameDir);
  // Yes means going on without the damaged backup, not using it: its data file alone still differs
  // from the original.
  ASSERT_EQ(install.ChangedDataFiles().size(), 1u) << "the others were restored";
  EXPECT_EQ(install.ChangedDataFiles()[0], GetParam().dataFile);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedBackupTest, testing::ValuesIn(kDamagedBackups),
                         [](const testing::TestParamInfo<DamagedBackup>& info) {
                           return std::string(info.param.fault);
                         });

}  // namespace
}  // namespace vh
