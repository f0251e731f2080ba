// The record of an interrupted export belongs to its game: setting up another
// game and exporting into it leave the record, and every command names it on
// standard error while ending as its own work did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PathText.h"
#include "game/InterruptedExport.h"
#include "game/SampleGame.h"
#include "race/RaceFile.h"
#include "support/RaceFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempHome.h"

namespace vh {
namespace {

struct Command {
  std::vector<std::string> args;  // RACE stands for a race file, SAVE for a saved game (no copy kept yet)
  int status;
};

TEST(InterruptedWorkTest, StaysWithItsGameAndEveryCommandNamesIt) {
  const test::TempHome home;
  const auto other = home.temp / "other";
  WriteSampleGame(home.game);
  WriteSampleGame(other);
  ASSERT_EQ(home.Vh({"init", "--game", PathToUtf8(home.game)}).status, 0);
  test::ScriptedUserInterface ui;
  const Workspace ws{ui, home.data, home.data};
  RecordExportUnderway(ws, {home.game, {}});
  const auto race = home.temp / "Zorgon.rac";
  test::WriteAll(race, EncodeRace(test::MakeRace("Zorgon")));
  const auto named = Quoted(DirectoryText(home.game));

  const Command commands[] = {
      {{"init", "--game", PathToUtf8(other)}, 0},
      {{"export"}, 0},
      {{"restore"}, 0},
      {{"slots"}, 0},
      {{"slot", "2", "RACE"}, 0},
      {{"races", PathToUtf8(home.temp.path())}, 0},
      {{"describe", "RACE"}, 0},
      {{"tree"}, 0},
      {{"restore-save", "SAVE"}, 1},
      {{"apply", "SAVE"}, 0},
  };
  for (const auto& c : commands) {
    auto args = c.args;
    for (auto& arg : args) {
      if (arg == "RACE") arg = PathToUtf8(race);
      if (arg == "SAVE") arg = PathToUtf8(other / "SAVE1.GAM");
    }
    SCOPED_TRACE(args.front());
    const auto run = home.Vh(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find("The last export into " + named + " was interrupted"), std::string::npos) << run.err;
  }
  const auto left = FindInterruptedWork(ws);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(DirectoryText(left.front().gameDir), DirectoryText(home.game));
}

}  // namespace
}  // namespace vh
