/*
 * Checks which bitmap stands for a race slot and how it becomes an indexed image.
 * SmallPortraitBitmap only chooses a path, from the race record and the slot number; SlotPortrait
 * also loads the file and fits its colours to the game palette. Failures give an empty result and
 * no message.
 */
#include <gtest/gtest.h>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "lbx/Bitmap.h"
#include "shell/SlotPortrait.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

struct SlotPortraitTest : testing::Test {
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  Workspace ws{ui, dir.path(), dir.path()};
  GamePalette palette = ToGamePalette(test::TestPalette());

  // SmallPicDefault 0 makes the race use its own path. The check on SetPaddedText reports a path
  // that could not be stored in the record.
  RaceRecord RaceWithPicture(const std::string& path) {
    RaceRecord race{};
    race.SmallPicDefault = 0;
    EXPECT_TRUE(SetPaddedText(race.SmallPicPath, path));
    return race;
  }
};

TEST_F(SlotPortraitTest, TheDefaultBitmapOfTheSlotWhenTheRaceHasNoPictureOfItsOwn) {
  RaceRecord race{};
  race.SmallPicDefault = kDefaultPicture;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(dir / "mine.bmp")));
  // The default flag wins over the path in the record. The result is only a name: RaceS7.bmp is
  // not written here.
  EXPECT_EQ(SmallPortraitBitmap(ws, 7, race), dir / "RaceS7.bmp");
}

TEST_F(SlotPortraitTest, TheRacesOwnPictureWhenItExistsElseTheDefault) {
  const auto image = test::PatternImage(76, 88);
  dir.Write("mine.bmp", test::MakeBitmap(image, palette));
  EXPECT_EQ(SmallPortraitBitmap(ws, 3, RaceWithPicture("mine.bmp")), dir / "mine.bmp");
  EXPECT_EQ(SmallPortraitBitmap(ws, 3, RaceWithPicture(PathToUtf8(dir / "gone.bmp"))), dir / "RaceS3.bmp");
  EXPECT_EQ(SmallPortraitBitmap(ws, 3, RaceWithPicture("")), dir / "RaceS3.bmp");
  // A relative path is taken from the folder of the slot's race file.
  const auto races = dir.path() / PathFromUtf8("Расы");
  std::filesystem::create_directories(races / "pictures");
  test::WriteAll(races / "pictures" / "mine.bmp", test::MakeBitmap(image, palette));
  EXPECT_EQ(SmallPortraitBitmap(ws, 3, RaceWithPicture("pictures/mine.bmp"), races), races / "pictures" / "mine.bmp");
}

TEST_F(SlotPortraitTest, APictureInPaletteColoursKeepsItsIndexes) {
  const auto image = test::PatternImage(76, 88);
  dir.Write("RaceS0.bmp", test::MakeBitmap(image, palette));
  RaceRecord race{};
  race.SmallPicDefault = kDefaultPicture;
  const auto portrait = SlotPortrait(ws, palette, 0, race);
  ASSERT_TRUE(portrait.has_value());
  EXPECT_EQ(portrait->width, 76);
  EXPECT_EQ(portrait->height, 88);
  EXPECT_EQ(*portrait, image);
}

TEST_F(SlotPortraitTest, OtherColoursAreMappedToTheirNearestPaletteColour) {
  GamePalette own{};
  // All other entries of own stay zero, so the picture does not share the game's palette and its
  // indexes cannot be kept.
  own[1] = palette[200];  // the picture's colour 1 is the palette's 200
  dir.Write("RaceS2.bmp", test::MakeBitmap(test::ImageFromGrid({"01", "10"}), own));
  RaceRecord race{};
  race.SmallPicDefault = kDefaultPicture;
  const auto portrait = SlotPortrait(ws, palette, 2, race);
  ASSERT_TRUE(portrait.has_value());
  // Column 1 of row 0 is the "1" in "01". The expected index is worked out with
  // kSmallPictureLimit, so it need not be 200 itself.
  EXPECT_EQ(portrait->at(1, 0), NearestColour(palette, palette[200], kSmallPictureLimit));
}

TEST_F(SlotPortraitTest, AMissingOrDamagedPictureGivesNoneAndNoMessage) {
  RaceRecord race{};
  race.SmallPicDefault = kDefaultPicture;
  EXPECT_FALSE(SlotPortrait(ws, palette, 5, race).has_value());
  // Four bytes carry the BMP signature but are shorter than the file header, so loading must fail
  // on length.
  dir.Write("RaceS5.bmp", Bytes{'B', 'M', 1, 2});
  EXPECT_FALSE(SlotPortrait(ws, palette, 5, race).has_value());
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vh
