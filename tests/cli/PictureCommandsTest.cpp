/*
 * Drives the lbx, picture and map commands on a sample game, with each step handing its output
 * file to the next. One test takes a record out of an archive, through a bitmap and back; the
 * other checks the texts and statuses of failures. The files lie in the fixture's temporary
 * folder, which also serves as the program's home.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PathText.h"
#include "game/SampleGame.h"
#include "lbx/LbxArchive.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh {
namespace {

// Runs vh with its settings and data inside dir.
class PictureCommandsTest : public testing::Test {
 protected:
  test::TempDir dir;
  test::VhResult last;

  // Stores the result first and then hands out its status, so Err() and Out() speak of this call
  // until the next one.
  int Vh(const std::vector<std::string>& args) { return (last = test::RunVh(args, dir.path())).status; }
  const std::string& Err() const { return last.err; }
  const std::string& Out() const { return last.out; }
  std::string P(std::string_view name) { return PathToUtf8(dir / name); }
};

TEST_F(PictureCommandsTest, ARacePictureGoesOutIsConvertedAndGoesBack) {
  ASSERT_EQ(Vh({"sample-game", P("game"), "--palette", P("pal.rgb")}), 0) << Err();
  const auto before = dir.Read("game/RACESEL.LBX");
  ASSERT_EQ(Vh({"lbx", "list", P("game/RACESEL.LBX")}), 0) << Err();
  EXPECT_NE(Out().find("15  "), std::string::npos);

  const auto palette = P("pal.rgb");
  ASSERT_EQ(Vh({"lbx", "extract", P("game/RACESEL.LBX"), "20", P("l5.lb")}), 0) << Err();
  ASSERT_EQ(Vh({"picture", "to-bmp", P("l5.lb"), P("l5.bmp"), "--palette", palette}), 0) << Err();
  // The picture's bitmap mapped to the palette's first 128 colours, as a custom large picture would be.
  ASSERT_EQ(Vh({"map", P("l5.bmp"), P("mapped.bmp"), "--limit", "127", "--palette", palette}), 0) << Err();
  ASSERT_EQ(Vh({"picture", "from-bmp", P("mapped.bmp"), P("back.lb"), "--palette", palette}), 0) << Err();
  // The size has to match because replace refuses a record longer than the one it takes the place
  // of.
  EXPECT_EQ(dir.Read("back.lb").size(), dir.Read("l5.lb").size());
  ASSERT_EQ(Vh({"lbx", "replace", P("game/RACESEL.LBX"), "20", P("back.lb")}), 0) << Err();
  const auto after = dir.Read("game/RACESEL.LBX");
  EXPECT_EQ(ExtractLbxRecord(after, 20), dir.Read("back.lb"));
  // Putting the first record back must restore the archive byte for byte, which shows that replace
  // touches nothing outside the record.
  ASSERT_EQ(Vh({"lbx", "replace", P("game/RACESEL.LBX"), "20", P("l5.lb")}), 0) << Err();
  EXPECT_EQ(dir.Read("game/RACESEL.LBX"), before);
}

TEST_F(PictureCommandsTest, FailuresGoToStderrWithTheirTitleAndANonZeroStatus) {
  WriteSampleGame(dir / "game");
  const auto archive = PathToUtf8(dir / "game/RACES.LBX");
  EXPECT_NE(Vh({"lbx", "extract", P("game/RACES.LBX"), "99", P("x.lb")}), 0);
  // A match at position 0 means the message begins with this text; the reason after it is left
  // open.
  EXPECT_EQ(Err().rfind("LBXtract: Error extracting record from file '" + archive + "': ", 0), 0u) << Err();

  // 8000 bytes are more than record 32 of the sample holds.
  dir.Write("big.lb", Bytes(8000, 1));
  EXPECT_NE(Vh({"lbx", "replace", P("game/RACES.LBX"), "32", P("big.lb")}), 0);
  EXPECT_EQ(Err(), "LBXport: Exported file is longer than LBX record to be replaced.  Aborting...\n");

  // No --palette is given, so loading the palette fails before the missing bitmap matters.
  EXPECT_NE(Vh({"picture", "from-bmp", P("none.bmp"), P("x.lb")}), 0);
  EXPECT_NE(Err().find("Load Palette: "), std::string::npos) << "no lbPal.rgb in the data directory";

  EXPECT_NE(Vh({"map", P("none.bmp"), P("x.bmp"), "--limit", "256"}), 0);
  // The folder is there since the start of the test, and sample-game refuses to write into it.
  EXPECT_NE(Vh({"sample-game", P("game")}), 0);
  EXPECT_NE(Err().find("exists already"), std::string::npos);
}

}  // namespace
}  // namespace vh
