/*
 * Tests how a race's two picture fields are brought into order before use. A flag of 0 means a
 * custom picture, so an all-zero record has to be told apart from a chosen one; a custom picture
 * then has to lead to an existing file, or the default takes its place with a beep. A bitmap that
 * cannot be mapped gives a warning and no preview.
 */
#include <gtest/gtest.h>

#include "base/FixedText.h"
#include "designer/RacePictures.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

class RacePicturesTest : public testing::Test {
 protected:
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  Workspace ws{ui, dir.path(), dir.path()};
  RaceRecord race{};
};

TEST_F(RacePicturesTest, ThePicturesOfTheAllZeroStartAreDefaults) {
  DefaultUnsetPictures(race);
  EXPECT_EQ(race.SmallPicDefault, kDefaultPicture);
  EXPECT_EQ(race.LargePicDefault, kDefaultPicture);
  EXPECT_EQ(race.SmallPicPath[255], ' ');
  // A chosen picture stays chosen, also one whose file has gone.
  RaceRecord chosen{};
  // Both flags are 0 as in the all-zero race above, and just the paths differ: text in one, blanks
  // in the other. Either is enough to keep the flag at 0.
  EXPECT_TRUE(SetPaddedText(chosen.SmallPicPath, "/gone.bmp"));
  chosen.LargePicPath.fill(' ');
  DefaultUnsetPictures(chosen);
  EXPECT_EQ(chosen.SmallPicDefault, 0);
  EXPECT_EQ(chosen.LargePicDefault, 0);
}

TEST_F(RacePicturesTest, SettlingKeepsOnlyCustomPicturesWhoseFileIsThere) {
  dir.Write("small.bmp", test::MakeBitmap(test::PatternImage(76, 88), ToGamePalette(test::TestPalette())));
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, "small.bmp"));  // a bare name: the working directory's
  // Flag 0 with a blank path: custom, but naming no file, so settling it beeps once and sets the
  // default.
  race.LargePicPath.fill(' ');
  EXPECT_EQ(SettlePicture(ws, race, RacePicture::Small), dir / "small.bmp");
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_EQ(SettlePicture(ws, race, RacePicture::Large), std::nullopt);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(race.LargePicDefault, kDefaultPicture);
}

TEST_F(RacePicturesTest, AMappingThatFailsIsReportedAndShowsNothing) {
  // The signature of a bitmap and three more bytes, too few for its header.
  dir.Write("broken.bmp", Bytes{'B', 'M', 1, 2, 3});
  EXPECT_EQ(MapPicturePreview(ws, dir / "broken.bmp", ToGamePalette(test::TestPalette()), RacePicture::Small),
            std::nullopt);
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_NE(ui.Warnings()[0].text.find("broken.bmp"), std::string::npos);
}

}  // namespace
}  // namespace vh
