// An export killed between any two of its writes. A kill leaves what the export
// had written so far and its record of an export under way; that state is made
// exactly here from the export's own plan (its first k writes made, for every
// k), so every run tries every point. After each, the next vh run tells of the
// interruption, and either repair leaves the seven data files whole: `vh export`
// the complete new set, `vh restore` the complete old one. The backups stay the
// game's files as they were.
#include <gtest/gtest.h>

#include <string>

#include "base/PathText.h"
#include "faults/ChildProcess.h"
#include "faults/VhHome.h"
#include "game/ExportPlan.h"
#include "game/GameDirectory.h"
#include "game/InterruptedExport.h"
#include "game/RaceExport.h"
#include "game/SampleGame.h"
#include "shell/MainWindowCommands.h"
#include "shell/StartUpSteps.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The export of home as vh would make it, computed in this process.
ExportPlan PlanOf(const test::VhHome& home, test::ScriptedUserInterface& ui) {
  Session session(ui, home.data, home.settings);
  ReadGameSettings(session);
  MakeDataPieces(session);
  LoadGamePalette(session);
  LoadAllRaces(session);
  EXPECT_TRUE(BackUpExportedFiles(session.ws, session.gameDir));
  return PlanExport(session.ws, GameDirectoryListing(session.gameDir), session.races, session.palettes,
                    session.raceFolders);
}

// home as an export killed after its first `made` writes leaves it.
void Interrupt(const test::VhHome& home, const ExportPlan& plan, std::size_t made) {
  test::ScriptedUserInterface ui;
  const Workspace ws{ui, home.data, home.data};
  RecordExportUnderway(ws, {PathToUtf8(home.game) + "/", plan.outcome.backups});
  for (std::size_t i = 0; i < made; ++i) {
    auto write = plan.writes[i];
    write.file = home.game / write.file.filename();
    MakeGameFileWrites({&write, 1});
  }
}

TEST(KilledExportTest, EveryPointOfInterruptionIsToldAndRepaired) {
  const test::VhHome installed;
  WriteSampleGame(installed.game);
  const auto originals = installed.DataFiles();
  ASSERT_EQ(installed.Vh({"init", "--game", PathToUtf8(installed.game)}).status, 0);
  test::GiveSlotOneARaceOfItsOwn(installed);

  test::GameFiles exported;
  {
    const test::VhHome home;
    installed.CopyTo(home);
    const auto run = home.Vh({"export"});
    ASSERT_EQ(run.status, 0) << run.err;
    exported = home.DataFiles();
    ASSERT_NE(exported, originals) << "the export changes the game";
  }

  const test::VhHome prepared;
  installed.CopyTo(prepared);
  test::ScriptedUserInterface ui;
  const auto plan = PlanOf(prepared, ui);
  ASSERT_GT(plan.writes.size(), 7u);
  for (std::size_t made = 0; made <= plan.writes.size(); ++made) {
    SCOPED_TRACE("killed after write " + std::to_string(made) + " of " + std::to_string(plan.writes.size()));
    for (const bool exportAgain : {true, false}) {
      const test::VhHome home;
      prepared.CopyTo(home);
      Interrupt(home, plan, made);

      const auto told = home.Vh({"slots"});
      EXPECT_NE(told.err.find("was interrupted"), std::string::npos) << told.err;
      EXPECT_NE(told.err.find("'vh restore'"), std::string::npos) << told.err;

      const auto repair = home.Vh({exportAgain ? "export" : "restore"});
      EXPECT_EQ(repair.status, 0) << repair.err;
      EXPECT_EQ(home.DataFiles(), exportAgain ? exported : originals) << (exportAgain ? "export" : "restore");
      EXPECT_FALSE(fs::exists(home.data / kExportUnderwayRecord)) << "the repair is complete";
      for (std::size_t i = 0; i < std::size(test::kSampleDataFiles); ++i) {
        const auto backup = ResolveGameFile(PathToUtf8(home.game), BackupName(kExportedGameFiles[i]));
        EXPECT_EQ(std::optional(test::ReadAll(backup)), originals.at(std::string(test::kSampleDataFiles[i]))) << backup;
      }
    }
  }
}

}  // namespace
}  // namespace vh
