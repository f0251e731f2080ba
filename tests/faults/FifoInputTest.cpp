// A FIFO named as a command's input would hold a reader that opens it until
// someone writes into it: every command refuses it at once, naming it. vh runs
// under an alarm, so that a command that waits fails instead of holding the tests.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/Files.h"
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

}  // namespace
}  // namespace vh
