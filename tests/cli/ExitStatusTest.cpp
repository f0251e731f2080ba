// vh's exit status by the way a command ends: its work done, a failure the core
// returned or passed up, a question vh cannot answer, a command line it cannot
// parse. The status comes from what the command did, whatever it printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "game/SampleGame.h"
#include "support/TempDir.h"
#include "support/TempHome.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

struct Ending {
  const char* name;               // of the case
  bool installed;                 // vh init has been run on the sample game
  const char* removed;            // a game file taken away before the command, or none
  std::vector<std::string> args;  // GAME stands for the game directory, HOME for the home
  int status;                     // the exit status
  std::string lastLine;           // what the last line of stderr begins with; empty: not checked
};

class ExitStatusTest : public testing::TestWithParam<Ending> {};

std::string LastLine(std::string err) {
  if (err.ends_with('\n')) err.pop_back();
  return err.substr(err.rfind('\n') + 1);  // from the start when there is one line
}

TEST_P(ExitStatusTest, ComesFromHowTheCommandEnded) {
  const auto& c = GetParam();
  const test::TempHome home;
  WriteSampleGame(home.game);
  if (c.installed) {
    ASSERT_EQ(home.Vh({"init", "--game", PathToUtf8(home.game)}).status, 0);
  }
  if (c.removed != nullptr) fs::remove(home.game / c.removed);
  auto args = c.args;
  for (auto& arg : args) {
    if (arg.starts_with("GAME")) arg = PathToUtf8(home.game) + arg.substr(4);
    if (arg.starts_with("HOME")) arg = PathToUtf8(home.temp.path()) + arg.substr(4);
  }
  const auto result = home.Vh(args);
  EXPECT_EQ(result.status, c.status) << result.err;
  if (!c.lastLine.empty()) {
    EXPECT_TRUE(LastLine(result.err).starts_with(c.lastLine)) << result.err;
  }
}

// A damaged "default.tec" is told and the built-in tree used: the command did not
// work on the player's tree, so it fails.
TEST(ExitStatusTest, ADamagedDefaultTreeFailsTheCommandsThatReadIt) {
  const test::TempHome home;
  WriteSampleGame(home.game);
  ASSERT_EQ(home.Vh({"init", "--game", PathToUtf8(home.game)}).status, 0);
  test::WriteAll(home.data / "default.tec", Bytes(100, 1));
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"tree"}, {"apply", PathToUtf8(home.game / "SAVE1.GAM")}}) {
    const auto result = home.Vh(args);
    EXPECT_EQ(result.status, 1) << args[0] << ": " << result.err;
    EXPECT_NE(result.err.find("Load Tech Tree: "), std::string::npos) << result.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatusTest,
    testing::Values(
        Ending{"LbxListDone", false, nullptr, {"lbx", "list", "GAME/RACES.LBX"}, 0, ""},
        Ending{
            "LbxListOfNoArchive", false, nullptr, {"lbx", "list", "GAME/SAVE1.GAM"}, 1, "LBX: Error reading archive"},
        Ending{"LbxExtractPastTheLastRecord",
               false,
               nullptr,
               {"lbx", "extract", "GAME/RACES.LBX", "9999", "HOME/record.lb"},
               1,
               "LBXtract: "},
        Ending{"LbxExtractWithoutItsFile", false, nullptr, {"lbx", "extract", "GAME/RACES.LBX", "1"}, 2, ""},
        Ending{"SampleGameOverAGame", false, nullptr, {"sample-game", "GAME"}, 1, "Sample Game: "},
        Ending{"InitDone", false, nullptr, {"init", "--game", "GAME"}, 0, ""},
        Ending{"InitAskingForTheGameDirectory",
               false,
               "RACESEL.LBX",
               {"init", "--game", "GAME"},
               1,
               "MOO2 Directory: One or more files required"},
        Ending{"SlotsDone", true, nullptr, {"slots"}, 0, ""},
        Ending{"SlotsBeforeInit", false, nullptr, {"slots"}, 1, "Slots: Varnex Holl is not set up yet"},
        Ending{"SlotOutOfRange", true, nullptr, {"slot", "0", "Alkari.rac"}, 2, ""},
        Ending{"RestoreDone", true, nullptr, {"restore"}, 0, ""},
        Ending{"RestoreSaveWithoutACopy",
               true,
               nullptr,
               {"restore-save", "GAME/SAVE1.GAM"},
               1,
               "Restore Saved Game: There is no copy of"},
        Ending{"ApplyDone", true, nullptr, {"apply", "GAME/SAVE1.GAM"}, 0, ""},
        Ending{"ApplyToNoSavedGame", true, nullptr, {"apply", "GAME/RACES.LBX"}, 1, "Apply: Error modifying"}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
