// An export killed at random moments, from its start to its end: every backup is
// whole (the game's file as it was), and vh restore brings every data file back
// byte for byte. The moments come from a fixed seed, so every run tries the same.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "base/Files.h"
#include "faults/ChildProcess.h"
#include "faults/VhHome.h"
#include "game/SampleGame.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTrials = 50;

TEST(KilledExportTest, BackupsStayWholeAndRestoreBringsTheGameBack) {
  const test::VhHome installed;
  WriteSampleGame(installed.game);
  const auto originals = installed.DataFiles();
  ASSERT_EQ(installed.Vh({"init", "--game", PathToUtf8(installed.game)}).status, 0);

  // How long a whole export takes, so that the kills fall inside it.
  Clock::duration whole{};
  {
    const test::VhHome home;
    installed.CopyTo(home);
    test::GiveSlotOneARaceOfItsOwn(home);
    const auto start = Clock::now();
    const auto run = home.Vh({"export"});
    whole = Clock::now() - start;
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(home.DataFiles(), originals) << "the export changes the game";
  }

  std::mt19937 random(20240601);
  std::uniform_int_distribution<long long> moment(0,
                                                  std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  int killed = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    const test::VhHome home;
    installed.CopyTo(home);
    test::GiveSlotOneARaceOfItsOwn(home);
    {
      test::VhProcess exporting({.unprivileged = true}, {"export"}, home.temp.path());
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      if (exporting.Kill()) ++killed;
    }
    for (const auto name : test::kSampleDataFiles) {
      const auto backup = home.game / (std::string(name).substr(0, std::string(name).find('.')) + ".bak");
      if (fs::exists(backup)) {
        EXPECT_EQ(test::ReadAll(backup), originals.at(std::string(name))) << backup;
      }
    }
    const auto restore = home.Vh({"restore"});
    EXPECT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(home.DataFiles(), originals);
  }
  RecordProperty("KilledWhileExporting", killed);
  EXPECT_GT(killed, 0) << "some kills land while the export runs";
}

}  // namespace
}  // namespace vh
