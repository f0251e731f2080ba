// A FIFO named as a command's input would hold a reader that opens it until
// someone writes into it: every command refuses it at once, naming it. vh runs
// under an alarm, so that a command that waits fails instead of holding the tests.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "faults/VhHome.h"
#include "game/SampleGame.h"

namespace vh {
namespace {

TEST(FifoInputTest, EveryCommandRefusesAFifoAtOnce) {
  const test::VhHome home;
  WriteSampleGame(home.game);
  ASSERT_EQ(home.Vh({"init", "--game", PathToUtf8(home.game)}).status, 0);
  const auto fifo = PathToUtf8(home.temp / "input.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  const auto out = PathToUtf8(home.temp / "out.bmp");
  const auto palette = PathToUtf8(home.data / "lbPal.rgb");
  const std::vector<std::vector<std::string>> commands = {
      {"describe", fifo},
      {"tree", fifo},
      {"lbx", "list", fifo},
      {"lbx", "extract", fifo, "0", out},
      {"map", fifo, out, "--palette", palette},
      {"picture", "to-bmp", fifo, out, "--palette", palette},
      {"picture", "from-bmp", fifo, out, "--palette", palette},
      {"picture", "import", fifo, out, "--small", "--palette", palette},
      {"apply", fifo},
      {"slot", "1", fifo},
      {"init", "--game", PathToUtf8(home.game), "--palette", fifo},
  };
  for (const auto& args : commands) {
    const auto run = home.Vh(args, {.seconds = 20});
    EXPECT_GT(run.status, 0) << args[0] << " " << args[1] << (run.status < 0 ? ": it waited" : "");
    EXPECT_NE(run.err.find(fifo), std::string::npos) << run.err;
  }
}

// A game file that is there but is a FIFO is refused by name: never taken for missing, and so never made again in
// another spelling beside it.
TEST(FifoInputTest, AGameFileThatIsAFifoIsRefusedByName) {
  for (const auto& command : {std::vector<std::string>{"restore"}, std::vector<std::string>{"export"}}) {
    SCOPED_TRACE(command[0]);
    const test::VhHome home;
    WriteSampleGame(home.game);
    ASSERT_EQ(home.Vh({"init", "--game", PathToUtf8(home.game)}).status, 0);
    ASSERT_EQ(home.Vh({"export"}).status, 0);  // the game's files differ from their backups
    const auto races = home.game / "RACES.LBX";
    std::filesystem::remove(races);
    ASSERT_EQ(mkfifo(races.c_str(), 0666), 0);
    const auto entries = [&] {
      std::vector<std::filesystem::path> names;
      for (const auto& entry : std::filesystem::directory_iterator(home.game)) names.push_back(entry.path().filename());
      std::sort(names.begin(), names.end());
      return names;
    };
    const auto before = entries();
    const auto run = home.Vh(command, {.seconds = 20});
    EXPECT_GT(run.status, 0) << (run.status < 0 ? "it waited" : "");
    EXPECT_NE(run.err.find(Quoted(races)), std::string::npos) << run.err;
    EXPECT_EQ(entries(), before) << "no races.lbx beside RACES.LBX";
    EXPECT_TRUE(std::filesystem::is_fifo(races));
  }
}

}  // namespace
}  // namespace vh
