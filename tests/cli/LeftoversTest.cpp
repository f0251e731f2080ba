// The temporary files of runs ended half-way: the next run removes the program's
// own from the folders it writes, and nothing else, and never those of a run still
// at work in the game directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "game/SampleGame.h"
#include "support/OtherRun.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

class LeftoversTest : public testing::Test {
 protected:
  LeftoversTest() {
    WriteSampleGame(game);
    EXPECT_EQ(test::RunVh({"init", "--game", PathToUtf8(game)}, home.path()).status, 0);
  }
  void Leave(const fs::path& file) {
    fs::create_directories(file.parent_path());
    test::WriteAll(file, Bytes{1, 2, 3});
  }

  test::TempDir home;
  fs::path game = home / "game";
  fs::path data = home / "data" / "varnex-holl";
  fs::path settings = home / "config" / "varnex-holl";
};

TEST_F(LeftoversTest, TheNextRunRemovesOnlyTheProgramsOwnTemporaryFiles) {
  const std::vector<fs::path> ours = {
      data / "Alkari.rac.tmp123456",
      data / "default.tec.tmp7",
      data / "varnex-holl-unfinished-3.write.tmp99",
      data / "Saved Game Backups" / "SAVE1.GAM 1a2b" / "1 20270104T120000Z.GAM.tmp5",
      settings / "MOO2VxHl.ini.tmp40",
      game / "RACESEL.BAK.tmp654321",
      game / "SAVE1.GAM.tmp42",
  };
  const std::vector<fs::path> others = {
      data / "Alkari.rac.tmpABC",             // no number
      data / "Alkari.rac.tmp1234567",         // seven digits
      data / "my races" / "Alkari.rac.tmp1",  // a folder of the player's
      settings / "other.ini.tmp3",            // not the settings file's
      game / "NOTES.TXT.tmp12",               // nothing the program writes there
  };
  for (const auto& file : ours) Leave(file);
  for (const auto& file : others) Leave(file);
  const auto result = test::RunVh({"slots"}, home.path());
  EXPECT_EQ(result.status, 0) << result.err;
  for (const auto& file : ours) EXPECT_FALSE(fs::exists(file)) << file;
  for (const auto& file : others) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(LeftoversTest, TheGameDirectorysAreLeftWhileAnotherRunHoldsIt) {
  Leave(game / "SAVE1.GAM.tmp42");
  const auto other = test::OtherRun::InGameDirectory(game);
  EXPECT_EQ(test::RunVh({"slots"}, home.path()).status, 0);
  EXPECT_TRUE(fs::exists(game / "SAVE1.GAM.tmp42"));
}

}  // namespace
}  // namespace vh
