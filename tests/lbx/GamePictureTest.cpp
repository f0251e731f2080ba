/*
 * Converts between Windows bitmaps and the game's run-based picture format in both directions and
 * pins the bytes that result. The fixtures build an image of palette indexes, wrap it as a bitmap
 * or an encoded picture, and hand it to BitmapToPicture or PictureToBitmap; the results are
 * checked by fixed offsets or read back as pixels and colours. The malformed cases start from a
 * valid file, damage it in one way and expect a given error type. The tests share only the two
 * constant palettes, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lbx/Bitmap.h"
#include "lbx/FormatErrors.h"
#include "lbx/GamePicture.h"
#include "support/PictureFixtures.h"

namespace vh {
namespace {

using test::ImageFromGrid;
using test::MakeBitmap;
using test::PatternImage;

// kPalette holds raw components of 0 to 63 and kColours the same colours as bitmap entries. The
// second is built from the first, so it must stay below it: constants in one source file are
// initialised from top to bottom.
const RawPalette kPalette = test::TestPalette();
const GamePalette kColours = ToGamePalette(kPalette);

// A row takes 8 bytes plus its 76 pixels, so the size is 20 for the header, 88 * 84 = 7392 for the
// rows and 4 for the end mark, 7416 in all.
TEST(GamePictureTest, ANarrowBitmapBecomesA7416BytePicture) {
  const auto image = PatternImage(76, 88);
  const auto picture = BitmapToPicture(MakeBitmap(image, kColours), kPalette);
  ASSERT_EQ(picture.size(), 7416u);
  EXPECT_EQ(GetU16(picture, 0), 76);
  EXPECT_EQ(GetU16(picture, 2), 88);
  EXPECT_EQ(GetU16(picture, 4), 0);
  EXPECT_EQ(GetU16(picture, 6), 1);
  EXPECT_EQ(GetU16(picture, 8), 0);
  EXPECT_EQ(GetU16(picture, 10), 0x0400);
  EXPECT_EQ(GetU32(picture, 12), 20u);
  // This field is 4 more than the frame's own length: 7416 - 20 = 7396. The wide form follows the
  // same rule with 95964 against 96496 - 536 = 95960.
  EXPECT_EQ(GetU32(picture, 16), 7400u);
  // The second row's prefix stands at 20 + 84 = 104 and differs from the first only in its leading
  // four bytes; the width of 76 follows in both.
  EXPECT_EQ(Bytes(picture.begin() + 20, picture.begin() + 28), (Bytes{1, 0, 0, 0, 76, 0, 0, 0}));
  EXPECT_EQ(Bytes(picture.begin() + 104, picture.begin() + 112), (Bytes{0, 0, 1, 0, 76, 0, 0, 0}));
  EXPECT_EQ(Bytes(picture.end() - 4, picture.end()), (Bytes{0x00, 0x00, 0xE8, 0x03}));
  EXPECT_EQ(ReadPicturePixels(picture, ParsePictureHeader(picture)), image);
}

// The wide form puts a palette between header and frame: first index and count at 20 and 22, then
// 128 colours of 4 bytes from 24, so the frame starts at 24 + 512 = 536. Rows take 298 bytes,
// giving 536 + 322 * 298 + 4 = 96496.
TEST(GamePictureTest, AWideBitmapBecomesA96496BytePictureWithPaletteColours0To127) {
  const auto image = PatternImage(290, 322);
  const auto picture = BitmapToPicture(MakeBitmap(image, kColours), kPalette);
  ASSERT_EQ(picture.size(), 96496u);
  EXPECT_EQ(GetU16(picture, 10), 0x1000);
  EXPECT_EQ(GetU32(picture, 12), 536u);
  EXPECT_EQ(GetU32(picture, 16), 95964u);
  EXPECT_EQ(GetU16(picture, 20), 128);
  EXPECT_EQ(GetU16(picture, 22), 128);
  for (std::size_t i = 0; i < 128; ++i) EXPECT_EQ(GetRawColour(picture, 24 + 4 * i), kPalette[i]) << i;
  const auto pixels = ReadPicturePixels(picture, ParsePictureHeader(picture));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // Pixels move to the upper half, where the picture's own colours lie. Pixel 5 becomes 133, and
    // own colour 5 at index 128 + 5 is palette colour 5, so it looks the same. A pixel that
    // already has the top bit is unchanged.
    ASSERT_EQ(pixels.pixels[i], image.pixels[i] | 0x80) << i;
  }
}

// Width 100 gets the palette block, as the frame offset of 536 shows, but its pixels do not get
// the 0x80 bit that those of the 290 wide picture get. The two decisions must therefore stay
// separate.
TEST(GamePictureTest, AtWidth100TheWideFormKeepsThePixelValues) {
  const auto image = PatternImage(100, 3);
  const auto picture = BitmapToPicture(MakeBitmap(image, kColours), kPalette);
  EXPECT_EQ(GetU32(picture, 12), 536u);
  EXPECT_EQ(ReadPicturePixels(picture, ParsePictureHeader(picture)), image);
}

// Bitmap rows run from bottom to top and are filled up to a multiple of 4 bytes, so 4, 5, 6 and a
// zero come first. The pixels start at 14 + 40 + 1024 = 1078, and two rows of 4 make a file of
// 1086 bytes.
TEST(GamePictureTest, TheTopRowIsStoredLastInTheBitmap) {
  const auto picture = EncodePicture(ImageFromGrid({"123", "456"}), 0, {});
  const auto bitmap = PictureToBitmap(picture, kPalette);
  ASSERT_EQ(bitmap.size(), 1078u + 8);
  EXPECT_EQ(Bytes(bitmap.begin() + 1078, bitmap.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
  EXPECT_EQ(GetI32(bitmap, 22), 2);
  EXPECT_EQ(GetU32(bitmap, 2), 1086u);
  EXPECT_EQ(GetU32(bitmap, 34), 8u);
}

// Rows of 290 pixels are filled up to 292 bytes, so the file has 1078 + 322 * 292 = 95102 bytes.
TEST(GamePictureTest, AWidePictureGivesA95102ByteBitmapWithItsOwnColoursAbove127) {
  const auto picture = EncodeRacePicture(PatternImage(290, 322), kPalette);
  const auto bitmap = PictureToBitmap(picture, kPalette);
  ASSERT_EQ(bitmap.size(), 95102u);
  const auto header = ParseBitmapHeader(bitmap);
  EXPECT_EQ(header.rowLength, 292u);
  for (int y = 0; y < 322; ++y) {
    const auto row = header.RowOffset(y);
    // The two fill bytes must be zero, not leftovers, or converting the same picture could give
    // different files.
    ASSERT_EQ(bitmap[row + 290], 0);
    ASSERT_EQ(bitmap[row + 291], 0);
  }
  const auto colours = ReadBitmapColours(bitmap, header);
  // The palette moves up one place under the own colours; colour 0 stays.
  EXPECT_EQ(colours[0], kColours[0]);
  // Index 1 gets palette colour 0, index 127 gets colour 126, and index 128 starts again at colour
  // 0 from the picture's own palette.
  for (std::size_t k = 1; k < 128; ++k) EXPECT_EQ(colours[k], kColours[k - 1]) << k;
  for (std::size_t k = 128; k < 256; ++k) EXPECT_EQ(colours[k], kColours[k - 128]) << k;
}

// The sizes cover both forms, a tiny picture and rows that need fill bytes. The round trip can be
// exact for 290 x 322 because setting the 0x80 bit a second time changes nothing.
TEST(GamePictureTest, PicturesGoToBitmapsAndBackByteForByte) {
  for (const auto& [width, height] : {std::pair{76, 88}, std::pair{290, 322}, std::pair{3, 1}, std::pair{101, 5}}) {
    const auto picture = EncodeRacePicture(PatternImage(width, height, 5), kPalette);
    EXPECT_EQ(BitmapToPicture(PictureToBitmap(picture, kPalette), kPalette), picture) << width << "x" << height;
  }
}

// Seven own colours from index 250 reach index 256, one past the table; that last one is dropped
// without an error. An eighth would reach 257 and is refused.
TEST(GamePictureTest, AnOwnColourOnIndex256HasNoEffect) {
  std::vector<RawColour> own(7, RawColour{1, 10, 20, 30});
  const auto picture = EncodePicture(ImageFromGrid({"1"}), 250, own);
  const auto bitmap = PictureToBitmap(picture, kPalette);
  const auto colours = ReadBitmapColours(bitmap, ParseBitmapHeader(bitmap));
  // Raw colours are flag, red, green, blue, and bitmap colours are blue, green, red. So 10, 20, 30
  // times four appears as 120, 80, 40.
  for (std::size_t k = 250; k < 256; ++k) EXPECT_EQ(colours[k], (BitmapColour{120, 80, 40, 0}));
  own.push_back({});
  EXPECT_THROW(PictureToBitmap(EncodePicture(ImageFromGrid({"1"}), 250, own), kPalette), PictureError);
}

// A bitmap may have a longer information header, rows stored from the top, a short colour table or
// a gap before its pixels. With a header of 124 bytes, for example, the colour table starts at 14
// + 124 = 138 instead of 54. None of this may show in the picture.
TEST(GamePictureTest, EveryStoredFormOfABitmapGivesTheSamePicture) {
  const auto image = PatternImage(76, 88, 3);
  const auto plain = BitmapToPicture(MakeBitmap(image, kColours), kPalette);
  const test::BitmapForm forms[] = {
      {.infoSize = 52},
      {.infoSize = 56},
      {.infoSize = 108},
      {.infoSize = 124},
      {.topDown = true},
      {.infoSize = 124, .topDown = true},
      {.coloursUsed = 16, .gap = 6},
      {.rowFill = 0xAA},
  };
  for (const auto& form : forms) {
    EXPECT_EQ(BitmapToPicture(MakeBitmap(image, kColours, form), kPalette), plain)
        << "header " << form.infoSize << (form.topDown ? " top-down" : "") << " colours " << form.coloursUsed;
  }
}

// One way to break a valid picture. The fault text becomes part of the test's name, so it may hold
// only letters and digits and must be unique in its suite; damage edits the bytes in place.
struct MalformedPicture {
  const char* fault;
  std::function<void(Bytes&)> damage;
};

class MalformedPictureTest : public testing::TestWithParam<MalformedPicture> {};

// The undamaged picture has 536 + 20 * 298 + 4 = 6500 bytes, and the cases rely on these offsets.
// EXPECT_THROW also accepts types derived from DataFormatError.
TEST_P(MalformedPictureTest, IsRefused) {
  auto picture = EncodeRacePicture(PatternImage(290, 20), kPalette);
  GetParam().damage(picture);
  EXPECT_THROW(PictureToBitmap(picture, kPalette), DataFormatError);
}

// RowsPastTheEnd cuts to 6495 bytes, which takes the end mark and just one pixel of the last row.
// OwnPaletteBeyondIndex256 asks for 200 + 128 = 328 places.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedPictureTest,
    testing::Values(MalformedPicture{"ShorterThanTheHeader", [](Bytes& p) { p.resize(19); }},
                    MalformedPicture{"NegativeWidth", [](Bytes& p) { PutI16(p, 0, -290); }},
                    MalformedPicture{"NegativeHeight", [](Bytes& p) { PutI16(p, 2, -20); }},
                    MalformedPicture{"ZeroHeight", [](Bytes& p) { PutI16(p, 2, 0); }},
                    MalformedPicture{"FrameDataInsideTheHeader", [](Bytes& p) { PutU32(p, 12, 12); }},
                    MalformedPicture{"NegativeFrameOffset", [](Bytes& p) { PutI32(p, 12, -536); }},
                    MalformedPicture{"RowsPastTheEnd", [](Bytes& p) { p.resize(536 + 298 * 20 - 1); }},
                    MalformedPicture{"HugeHeight", [](Bytes& p) { PutI16(p, 2, 32767); }},
                    MalformedPicture{"OwnPaletteBeyondIndex256", [](Bytes& p) { PutU16(p, 20, 200); }},
                    MalformedPicture{"OwnPalettePastTheEnd",
                                     [](Bytes& p) {
                                       // Only the palette may be at fault here. Indexes 0 to 255
                                       // are in range, and one row of 298 bytes from offset 21
                                       // fits in 600 bytes, but 256 colours from offset 24 need
                                       // 1048.
                                       PutU16(p, 20, 0);
                                       PutU16(p, 22, 256);
                                       p.resize(600);
                                       PutU32(p, 12, 21);
                                       PutI16(p, 2, 1);
                                     }},
                    MalformedPicture{"OwnColourAbove63", [](Bytes& p) { p[24 + 4 * 5 + 2] = 64; }}),
    [](const testing::TestParamInfo<MalformedPicture>& info) { return std::string(info.param.fault); });

// A bitmap damaged in one way, and the kind of error it must give.
struct MalformedBitmap {
  const char* fault;
  std::function<void(Bytes&)> damage;
  // Cases that name no kind expect a BitmapError that is neither of the two special errors.
  enum Kind { Damaged, Old, Unsupported } kind = Damaged;
};

class MalformedBitmapTest : public testing::TestWithParam<MalformedBitmap> {};

// Rows of 77 pixels take 80 bytes, so the undamaged file has 1078 + 9 * 80 = 1798 bytes.
TEST_P(MalformedBitmapTest, IsRefusedWithItsKindOfError) {
  auto bitmap = MakeBitmap(PatternImage(77, 9), kColours);
  GetParam().damage(bitmap);
  switch (GetParam().kind) {
    case MalformedBitmap::Old:
      EXPECT_THROW(BitmapToPicture(bitmap, kPalette), OldBitmapError);
      break;
    case MalformedBitmap::Unsupported:
      EXPECT_THROW(BitmapToPicture(bitmap, kPalette), UnsupportedBitmapError);
      break;
    case MalformedBitmap::Damaged:
      // EXPECT_THROW with BitmapError would also pass for a type derived from it. Handlers are
      // tried in order, so the two special errors must be caught before the general one for a
      // wrong kind to be noticed.
      try {
        BitmapToPicture(bitmap, kPalette);
        ADD_FAILURE() << "accepted";
      } catch (const OldBitmapError&) {
        ADD_FAILURE() << "taken for the old form";
      } catch (const UnsupportedBitmapError&) {
        ADD_FAILURE() << "taken for an unsupported kind";
      } catch (const BitmapError&) {
      }
      break;
  }
}

// Some values aim at overflow: 0xFFFFFF00 plus the 720 bytes of rows wraps to 464 in 32 bits,
// which would look like a place inside the file, and INT32_MIN has no positive counterpart.
// RowsPastTheEnd drops only a fill byte, which still counts as part of the row. A plain negative
// height is not listed because it marks rows stored from the top.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedBitmapTest,
    testing::Values(
        MalformedBitmap{"Empty", [](Bytes& b) { b.clear(); }}, MalformedBitmap{"NotBM", [](Bytes& b) { b[0] = 'P'; }},
        MalformedBitmap{"OldTwelveByteHeader",
                        [](Bytes& b) { b = MakeBitmap(PatternImage(4, 4), kColours, {.infoSize = 12}); },
                        MalformedBitmap::Old},
        MalformedBitmap{"TwentyFourBitsPerPixel", [](Bytes& b) { PutU16(b, 28, 24); }, MalformedBitmap::Unsupported},
        MalformedBitmap{"FourBitsPerPixel", [](Bytes& b) { PutU16(b, 28, 4); }, MalformedBitmap::Unsupported},
        MalformedBitmap{"RunLengthCompressed", [](Bytes& b) { PutU32(b, 30, 1); }, MalformedBitmap::Unsupported},
        MalformedBitmap{"InfoHeaderOf30Bytes", [](Bytes& b) { PutU32(b, 14, 30); }},
        MalformedBitmap{"InfoHeaderPastTheEnd", [](Bytes& b) { PutU32(b, 14, 0xFFFFFFF0); }},
        MalformedBitmap{"ZeroWidth", [](Bytes& b) { PutI32(b, 18, 0); }},
        MalformedBitmap{"NegativeWidth", [](Bytes& b) { PutI32(b, 18, -77); }},
        MalformedBitmap{"ZeroHeight", [](Bytes& b) { PutI32(b, 22, 0); }},
        MalformedBitmap{"WidthBeyond16Bits", [](Bytes& b) { PutI32(b, 18, 40000); }},
        MalformedBitmap{"SmallestHeight", [](Bytes& b) { PutI32(b, 22, INT32_MIN); }},
        MalformedBitmap{"MoreThan256Colours", [](Bytes& b) { PutU32(b, 46, 257); }},
        MalformedBitmap{"ColourTablePastTheEnd", [](Bytes& b) { b.resize(54 + 1000); }},
        MalformedBitmap{"RowsPastTheEnd", [](Bytes& b) { b.pop_back(); }},
        MalformedBitmap{"PixelOffsetPastTheEnd", [](Bytes& b) { PutU32(b, 10, 0xFFFFFF00); }},
        // Rows that would be made of the file's own headers and colour table.
        MalformedBitmap{"PixelOffsetZero", [](Bytes& b) { PutU32(b, 10, 0); }},
        MalformedBitmap{"PixelOffsetAtTheColourTable", [](Bytes& b) { PutU32(b, 10, 54); }},
        MalformedBitmap{"PixelOffsetInsideTheColourTable", [](Bytes& b) { PutU32(b, 10, 1000); }},
        MalformedBitmap{"PixelOffsetInsideAShortColourTable",
                        [](Bytes& b) {
                          // Sixteen colours end at 54 + 64 = 118, so an offset of 100 lies inside
                          // even this short table.
                          PutU32(b, 46, 16);
                          PutU32(b, 10, 100);
                        }},
        MalformedBitmap{"HeightPastTheFile", [](Bytes& b) { PutI32(b, 22, 30000); }}),
    [](const testing::TestParamInfo<MalformedBitmap>& info) { return std::string(info.param.fault); });

}  // namespace
}  // namespace vh
