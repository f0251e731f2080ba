/*
 * Turns true-colour images into palette indexes of a required size, and checks scaling, colour
 * matching and dithering. FitImage is tested alone for scaling and MapImageToPalette alone for
 * matching, while ImportImage takes an image through both. The expected indexes come from
 * NearestColour and GameBlack on the same palette.
 */
#include <gtest/gtest.h>

#include "lbx/ImageImport.h"

namespace vh {
namespace {

// 256 distinct colours; entry 7 is pure black, entry 200 a second, darker-than-most grey.
GamePalette DistinctPalette() {
  GamePalette palette;
  // The second component equals the index, so no two entries can be alike; entry 7 is then
  // replaced by black, which no other entry holds.
  for (int i = 0; i < 256; ++i) {
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>((i * 37) % 256), static_cast<std::uint8_t>(i),
                                            static_cast<std::uint8_t>(255 - i), 0};
  }
  palette[7] = {0, 0, 0, 0};
  return palette;
}

RgbImage Filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  RgbImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* p = image.at(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  }
  return image;
}

TEST(ImageImportTest, PaletteColoursMapToExactlyTheirIndexes) {
  const auto palette = DistinctPalette();
  RgbImage image(16, 16);
  for (int i = 0; i < 256; ++i) {
    const auto& c = palette[static_cast<std::size_t>(i)];
    auto* p = image.at(i % 16, i / 16);
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
  }
  // An exact match leaves no error to spread, so dithering must give the same indexes as plain
  // matching.
  for (const bool dither : {false, true}) {
    const auto mapped = MapImageToPalette(image, palette, 255, dither);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(mapped.at(i % 16, i / 16), i) << "dither " << dither;
  }
}

TEST(ImageImportTest, DitheringKeepsTheLimit) {
  const auto palette = DistinctPalette();
  RgbImage image(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      auto* p = image.at(x, y);
      p[0] = static_cast<std::uint8_t>(x * 4);
      p[1] = static_cast<std::uint8_t>(y * 4);
      p[2] = static_cast<std::uint8_t>(255 - x * 2);
    }
  }
  // Few of these gradient colours are in the palette, so dithering has errors to spread; it still
  // may not choose an index above 127.
  const auto mapped = MapImageToPalette(image, palette, 127, true);
  for (const auto index : mapped.pixels) ASSERT_LE(index, 127);
}

TEST(ImageImportTest, FitAndFillGiveTheRequiredSize) {
  const auto palette = DistinctPalette();
  const auto wide = Filled(200, 50, 0, 255, 0);  // green, far wider than a small picture
  const auto green = NearestColour(palette, {0, 255, 0, 0}, 255);
  // If green mapped to the black entry, the border checks below could not tell border from image.
  ASSERT_NE(green, 7);

  // Fit scales by 76 / 200, so the image becomes 76 x 19 in the middle of 88 rows. Row 44 crosses
  // it, while rows 0 and 87 are border.
  const auto fitted = ImportImage(wide, 76, 88, FitMode::Fit, palette, 255, false);
  ASSERT_EQ(fitted.width, 76);
  ASSERT_EQ(fitted.height, 88);
  EXPECT_EQ(fitted.at(38, 0), GameBlack(palette, 255));  // border above
  EXPECT_EQ(fitted.at(38, 87), 7);                       // and below
  EXPECT_EQ(fitted.at(0, 44), green);                    // the image spans the whole width
  EXPECT_EQ(fitted.at(75, 44), green);

  const auto filled = ImportImage(wide, 290, 322, FitMode::Fill, palette, 127, true);
  ASSERT_EQ(filled.width, 290);
  ASSERT_EQ(filled.height, 322);
  // One index everywhere shows both that Fill leaves no border and that dithering does not scatter
  // a flat colour.
  for (const auto index : filled.pixels) ASSERT_EQ(index, NearestColour(palette, {0, 255, 0, 0}, 127));
}

TEST(ImageImportTest, ScalingAveragesWhenShrinking) {
  RgbImage stripes(4, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) std::fill_n(stripes.at(x, y), 3, x % 2 ? 255 : 0);
  }
  const auto half = FitImage(stripes, 2, 1, FitMode::Fill);
  // Each result pixel covers one column of 0 and one of 255, about 128 on average. Picking a
  // single source pixel would give 0 or 255, far outside the tolerance of 40.
  EXPECT_NEAR(half.at(0, 0)[0], 128, 40);
  EXPECT_NEAR(half.at(1, 0)[0], 128, 40);
}

TEST(ImageImportTest, EmptyImagesAreRefused) {
  // A width of zero leaves nothing to scale from, even though the height is valid.
  EXPECT_THROW(FitImage(RgbImage(0, 5), 76, 88, FitMode::Fit), std::invalid_argument);
}

}  // namespace
}  // namespace vh
