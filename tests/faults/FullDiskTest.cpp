// A full disk while the program replaces one of its own files (a race file, the
// settings file, "default.tec") or updates a saved game: the failure is reported
// as each one reports it, no temporary file is left behind, and the file is
// either wholly as it was or wholly new, whatever room the disk had.
#include <gtest/gtest.h>

#include "base/PathText.h"
#include "faults/ChildProcess.h"
#include "faults/SlotRaces.h"
#include "faults/VhHome.h"
#include "game/ExportOutcome.h"
#include "game/InterruptedExport.h"
#include "game/RaceExport.h"
#include "game/SampleGame.h"
#include "game/SavedGame.h"
#include "race/RaceFile.h"
#include "shell/Settings.h"
#include "support/RaceFixtures.h"
#include "support/SampleInstall.h"
#include "support/TempDir.h"
#include "techtree/DefaultTechTree.h"

namespace vh {
namespace {

using test::RecordedMessage;

// The status of a child whose save reported that it failed.
constexpr int kNotSaved = 3;

// Room left on the disk, in bytes of the file being written: none, some, one short
// of the new file, and enough.
std::vector<std::uintmax_t> Limits(std::size_t newSize) { return {0, 1, newSize / 2, newSize - 1, newSize, 1u << 20}; }

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FullDiskTest : public ::testing::Test {
 protected:
  test::TempDir dir;

  // Runs write in a child with the limit; returns the child's outcome after checking
  // that the file is the old or the new bytes and that no other file appeared.
  test::ChildOutcome WriteWithLimit(std::uintmax_t limit, const std::string& name, const Bytes& oldBytes,
                                    const Bytes& newBytes,
                                    const std::function<int(test::ScriptedUserInterface&)>& write) {
    const auto before = FileNames(dir.path());
    const auto outcome = test::RunWithFaults({.fileSizeLimit = limit}, dir.path(), write);
    const auto after = dir.Read(name);
    EXPECT_TRUE(after == oldBytes || after == newBytes)
        << name << " is " << after.size() << " bytes after a write with " << limit << " bytes of room";
    EXPECT_EQ(FileNames(dir.path()), before) << "with " << limit << " bytes of room";
    return outcome;
  }
};

TEST_F(FullDiskTest, RaceFileSaveIsWhollyOldOrNewAndReported) {
  const auto oldBytes = EncodeRace(test::MakeRace("Old Zorgon"));
  const auto newRace = test::MakeRace("New Zorgon");
  const auto newBytes = EncodeRace(newRace);
  for (const auto limit : Limits(newBytes.size())) {
    dir.Write("Zorgon.rac", oldBytes);
    const auto outcome = WriteWithLimit(limit, "Zorgon.rac", oldBytes, newBytes, [&](test::ScriptedUserInterface& ui) {
      const Workspace ws{ui, dir.path(), dir.path()};
      auto race = newRace;
      return SaveRace(ws, "Zorgon.rac", race) ? 0 : kNotSaved;
    });
    const bool saved = dir.Read("Zorgon.rac") == newBytes;
    EXPECT_EQ(outcome.status, saved ? 0 : kNotSaved) << "the save says whether it worked; limit " << limit;
    EXPECT_EQ(saved, limit >= newBytes.size()) << limit;
    ASSERT_EQ(outcome.messages.size(), saved ? 0u : 1u) << limit;
    if (!saved) {
      EXPECT_EQ(outcome.messages[0].title, "Save Race");
      EXPECT_EQ(outcome.messages[0].text.rfind("Error saving file 'Zorgon.rac': ", 0), 0u) << outcome.messages[0].text;
    }
  }
}

TEST_F(FullDiskTest, NewRaceFileIsWhollyWrittenOrNotThere) {
  const auto newRace = test::MakeRace("Fresh");
  const auto newBytes = EncodeRace(newRace);
  for (const auto limit : Limits(newBytes.size())) {
    std::filesystem::remove(dir / "Fresh.rac");
    const auto outcome =
        test::RunWithFaults({.fileSizeLimit = limit}, dir.path(), [&](test::ScriptedUserInterface& ui) {
          const Workspace ws{ui, dir.path(), dir.path()};
          auto race = newRace;
          return SaveRace(ws, "Fresh.rac", race) ? 0 : kNotSaved;
        });
    const bool saved = limit >= newBytes.size();
    EXPECT_EQ(outcome.status, saved ? 0 : kNotSaved) << "the save says whether it worked; limit " << limit;
    EXPECT_EQ(FileNames(dir.path()), saved ? std::vector<std::string>{"Fresh.rac"} : std::vector<std::string>{})
        << limit;
    if (saved) {
      EXPECT_EQ(dir.Read("Fresh.rac"), newBytes);
    }
    EXPECT_EQ(outcome.messages.size(), saved ? 0u : 1u) << limit;
  }
}

TEST_F(FullDiskTest, SettingsWriteIsWhollyOldOrNewAndReturnsFailure) {
  const auto path = dir / "MOO2VxHl.ini";
  Settings settings(path);
  settings.PutIniInt("Main", "Installed", 1);
  settings.PutIniString("Main", "GameDir", "/games/orion2/");
  for (std::size_t slot = 0; slot < 13; ++slot) settings.PutIniString("Races", RaceKey(slot), "Alkari.rac");
  const auto oldBytes = dir.Read("MOO2VxHl.ini");
  const std::string newDir = "/games/" + std::string(200, 'x') + "/";
  // The new file, as a write with room enough makes it.
  const test::TempDir scratch;
  std::filesystem::copy_file(path, scratch / "MOO2VxHl.ini");
  Settings(scratch / "MOO2VxHl.ini").PutIniString("Main", "GameDir", newDir);
  const auto newBytes = scratch.Read("MOO2VxHl.ini");

  for (const auto limit : Limits(newBytes.size())) {
    dir.Write("MOO2VxHl.ini", oldBytes);
    const auto outcome = WriteWithLimit(limit, "MOO2VxHl.ini", oldBytes, newBytes, [&](test::ScriptedUserInterface&) {
      return settings.PutIniString("Main", "GameDir", newDir);
    });
    const bool saved = dir.Read("MOO2VxHl.ini") == newBytes;
    EXPECT_EQ(saved, limit >= newBytes.size()) << limit;
    // A refused write is returned to the caller, which shows nothing.
    EXPECT_EQ(outcome.status, saved ? 1 : 0) << limit;
    EXPECT_TRUE(outcome.messages.empty());
  }
}

TEST_F(FullDiskTest, DefaultTreeSaveIsWhollyOldOrNewAndReported) {
  const auto oldTree = MakeDefaultTechTree();
  auto newTree = oldTree;
  newTree.Status.fill(kTechOffTree);
  const auto oldBytes = EncodeTechTree(oldTree);
  const auto newBytes = EncodeTechTree(newTree);
  for (const auto limit : Limits(newBytes.size())) {
    dir.Write("default.tec", oldBytes);
    const auto outcome = WriteWithLimit(limit, "default.tec", oldBytes, newBytes, [&](test::ScriptedUserInterface& ui) {
      SaveDefaultTechTree({ui, dir.path(), dir.path()}, newTree);
      return 0;
    });
    const bool saved = dir.Read("default.tec") == newBytes;
    EXPECT_EQ(saved, limit >= newBytes.size()) << limit;
    if (saved) {
      EXPECT_TRUE(outcome.messages.empty());
    } else {
      ASSERT_EQ(outcome.messages.size(), 1u) << limit;
      EXPECT_EQ(outcome.messages[0].title, "Save Tech Tree");
      EXPECT_NE(outcome.messages[0].text.find("default.tec"), std::string::npos) << outcome.messages[0].text;
    }
  }
}

TEST_F(FullDiskTest, SavedGameIsWhollyOldOrUpdatedAndReported) {
  WriteSampleGame(dir.path());
  const auto oldBytes = dir.Read("SAVE1.GAM");
  const auto races = test::SampleSlotRaces();
  const auto tree = MakeDefaultTechTree();
  auto newBytes = oldBytes;
  UpdateSavedGame(newBytes, races, tree, true);
  ASSERT_NE(newBytes, oldBytes);
  const auto path = (dir / "SAVE1.GAM").string();
  const test::TempDir data;  // where the copy of the saved game as it was is kept
  for (const auto limit : Limits(newBytes.size())) {
    dir.Write("SAVE1.GAM", oldBytes);
    const auto outcome = WriteWithLimit(limit, "SAVE1.GAM", oldBytes, newBytes, [&](test::ScriptedUserInterface& ui) {
      ApplyToSavedGame({ui, data.path(), data.path()}, path, races, tree, 1);
      return 0;
    });
    const bool saved = dir.Read("SAVE1.GAM") == newBytes;
    EXPECT_EQ(saved, limit >= newBytes.size()) << limit;
    ASSERT_EQ(outcome.messages.size(), 1u) << limit;
    if (saved) {
      EXPECT_EQ(outcome.messages[0].icon, MessageIcon::Information) << limit;
      EXPECT_EQ(outcome.messages[0].title, "Apply") << limit;
      EXPECT_EQ(outcome.messages[0].text.rfind("You're saved game has been modified!\n", 0), 0u) << limit;
    } else {
      // The copy of the saved game as it was is written first; a disk too full for it says so.
      EXPECT_EQ(outcome.messages[0].icon, MessageIcon::Warning) << limit;
      EXPECT_EQ(outcome.messages[0].text.rfind("Error modifying saved game: '" + path + "'", 0), 0u) << limit;
    }
  }
}

// The export changes the game's files in place, so a full disk may leave one of
// them partly written; it is never shortened, the failure is reported, and vh
// restore brings the game back.
TEST(FullDiskExportTest, NoDataFileIsShortenedAndRestoreBringsTheGameBack) {
  const test::VhHome installed;
  WriteSampleGame(installed.game);
  const auto originals = installed.DataFiles();
  ASSERT_EQ(installed.Vh({"init", "--game", PathToUtf8(installed.game)}).status, 0);
  test::GiveSlotOneARaceOfItsOwn(installed);
  for (const std::uintmax_t limit : {0u, 2048u, 16384u, 100000u, 400000u}) {
    SCOPED_TRACE(limit);
    const test::VhHome home;
    installed.CopyTo(home);
    test::GiveSlotOneARaceOfItsOwn(home);
    const auto run = home.Vh({"export"}, {.fileSizeLimit = limit});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err, "") << "the failure is reported";
    for (const auto& [name, bytes] : home.DataFiles()) {
      ASSERT_TRUE(bytes) << name;
      EXPECT_GE(bytes->size(), originals.at(name)->size()) << name;
    }
    const auto restore = home.Vh({"restore"});
    EXPECT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(home.DataFiles(), originals);
  }
}

// A write that fails half-way stops the export: the outcome says so, and what
// the player is told names the file, the game directory and what to do.
TEST(FullDiskExportTest, AFailedWriteStopsTheExportAndSaysWhatToDo) {
  test::SampleInstall install;
  auto& session = install.session;
  ASSERT_EQ(ExportRaceTable(session.ws, install.gameDir, session.races, session.palettes).ending,
            ExportEnding::Complete)
      << "the backups are made, each whole";
  for (auto& race : session.races) race.Picks[0] ^= 1;
  // Room for every data file but the largest, the large pictures, which are written last.
  const auto pictures = install.game / "RACESEL.LBX";
  const auto room = std::filesystem::file_size(install.game / "RACES.LBX");
  const auto outcome =
      test::RunWithFaults({.fileSizeLimit = room}, install.temp.path(), [&](test::ScriptedUserInterface& ui) {
        const Workspace ws{ui, session.ws.dataDir, session.ws.workingDir};
        const auto exported = ExportRaceTable(ws, install.gameDir, session.races, session.palettes);
        ShowExportOutcome(ui, exported);
        return static_cast<int>(exported.ending);
      });
  EXPECT_EQ(outcome.status, static_cast<int>(ExportEnding::Stopped));
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(outcome.messages[0].title, "ExportRace");
  const auto& text = outcome.messages[0].text;
  EXPECT_EQ(text.rfind("The export stopped: " + Quoted(pictures), 0), 0u) << text;
  EXPECT_NE(text.find("\nThe game's files in " + Quoted(install.gameDir) +
                      " may now hold old and new races mixed: export again, or restore them from their backups."),
            std::string::npos)
      << text;
  EXPECT_TRUE(FindInterruptedExport(session.ws)) << "the next start offers the repair";
}

}  // namespace
}  // namespace vh
