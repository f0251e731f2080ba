// A power cut or a kill at every moment of an export and a restore, and after
// they have returned (tests/faults/PowerCut.h: every write not flushed is lost,
// with the folders' names as last flushed or as they were; a kill keeps every
// write). Each state an end can leave
// holds the new set or the old set of the seven data files with no record of
// work under way, or the record, which the next run tells and whose repair
// leaves the old set whole. Once a command has returned, its own result stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "faults/PowerCut.h"
#include "faults/VhHome.h"
#include "game/GameRestore.h"
#include "game/InterruptedExport.h"
#include "game/RaceExport.h"
#include "game/SampleGame.h"
#include "shell/MainWindowCommands.h"
#include "shell/StartUpSteps.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The game directory and the data folder as a cut left them.
using CutState = std::vector<test::FolderFiles>;

struct CutStates {
  std::vector<CutState> during;  // while the command ran
  std::vector<CutState> after;   // the command returned, then the power went
};

// Runs the command in this process, as the desktop and vh run it, under the model.
CutStates CutsOf(const test::VhHome& home, bool exporting) {
  test::ScriptedUserInterface ui;
  Session session(ui, home.data, home.settings);
  ReadGameSettings(session);
  MakeDataPieces(session);
  LoadGamePalette(session);
  LoadAllRaces(session);
  test::PowerCutDisk disk({home.game, home.data});
  if (exporting) {
    const auto outcome = ExportRaceTable(session.ws, session.gameDir, session.races, session.palettes);
    EXPECT_EQ(outcome.ending, ExportEnding::Complete) << outcome.reason;
  } else {
    EXPECT_TRUE(RestoreGameFiles(session.ws, session.gameDir));
  }
  disk.Mark();
  using Kept = test::PowerCutDisk::Kept;
  CutStates states;
  const auto last = disk.Moments() - 1;
  for (std::size_t moment = 0; moment <= last; ++moment) {
    for (const auto kept : {Kept::Flushed, Kept::FlushedNames, Kept::Everything}) {
      (moment < last ? states.during : states.after)
          .push_back({disk.After(moment, 0, kept), disk.After(moment, 1, kept)});
    }
  }
  return states;
}

// What the next run finds after the cut; one of the sets it may hold with no record.
void CheckCut(const test::VhHome& home, const test::VhHome& before, const CutState& state,
              const std::vector<test::GameFiles>& whole, const test::GameFiles& restored) {
  fs::remove_all(home.temp.path());
  before.CopyTo(home);
  test::MakeFolderHold(home.game, state[0]);
  test::MakeFolderHold(home.data, state[1]);
  if (!state[1].contains(kExportUnderwayRecord)) {
    EXPECT_NE(std::find(whole.begin(), whole.end(), home.DataFiles()), whole.end())
        << "neither set whole, nor the command's own, and nothing says so";
    return;
  }
  const auto told = home.Vh({"slots"});
  EXPECT_NE(told.err.find("was interrupted"), std::string::npos) << told.err;
  const auto repair = home.Vh({"restore"});
  EXPECT_EQ(repair.status, 0) << repair.err;
  EXPECT_EQ(home.DataFiles(), restored);
  EXPECT_FALSE(fs::exists(home.data / kExportUnderwayRecord));
}

struct Case {
  const char* name;
  bool exporting;       // an export, else a restore
  bool afterInterrupt;  // a restore that repairs an interrupted export
};

TEST(PowerCutTest, EveryMomentLeavesAWholeSetOrATold) {
  const test::VhHome installed;
  WriteSampleGame(installed.game);
  const auto originals = installed.DataFiles();
  ASSERT_EQ(installed.Vh({"init", "--game", PathToUtf8(installed.game)}).status, 0);
  test::GiveSlotOneARaceOfItsOwn(installed);
  const test::VhHome exportedHome;
  installed.CopyTo(exportedHome);
  ASSERT_EQ(exportedHome.Vh({"export"}).status, 0);
  const auto exported = exportedHome.DataFiles();

  const Case cases[] = {
      {"export", true, false},
      {"restore", false, false},
      {"restore of an interrupted export", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::VhHome home;
    (c.exporting ? installed : exportedHome).CopyTo(home);
    if (c.afterInterrupt) {
      test::ScriptedUserInterface ui;
      RecordExportUnderway(Workspace{ui, home.data, home.data}, {PathToUtf8(home.game) + "/", {}});
    }
    const test::VhHome before;
    home.CopyTo(before);
    const auto done = c.exporting ? exported : originals;
    const auto states = CutsOf(home, c.exporting);
    std::set<CutState> seen;
    for (std::size_t i = 0; i < states.during.size(); ++i) {
      SCOPED_TRACE("state " + std::to_string(i) + " of " + std::to_string(states.during.size()) + " while it ran");
      if (seen.insert(states.during[i]).second) {
        CheckCut(home, before, states.during[i], {originals, exported}, originals);
      }
    }
    for (const auto& state : states.after) {
      SCOPED_TRACE("after it returned");
      CheckCut(home, before, state, {done}, originals);
    }
  }
}

}  // namespace
}  // namespace vh
