/*
 * Checks the palette format, the search for the nearest palette colour, and the mapping of
 * 256-colour bitmaps onto the game palette. Fast code is held against a simpler equivalent:
 * NearestColour against StraightScan, MappingTables against MappingTable, and MapBitmapToPicture
 * against MapBitmap followed by BitmapToPicture. The search rule underlies the rest: the highest
 * exact match up to a limit wins, otherwise the lowest of the nearest entries. Random inputs use
 * fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "lbx/FormatErrors.h"
#include "lbx/GamePicture.h"
#include "lbx/Palette.h"
#include "support/MappingTable.h"
#include "support/PictureFixtures.h"

namespace vh {
namespace {

using test::MakeBitmap;
using test::MappingTable;
using test::PatternImage;

TEST(PaletteTest, FileEntriesBecomeBitmapColoursTimesFour) {
  // The file is four bytes longer than 256 entries of four bytes; the surplus is accepted, and
  // encoding gives back just the first 1024.
  Bytes file(1028, 0);
  const std::uint8_t entry[4] = {1, 63, 0, 32};
  PutBlock(file, 4 * 7, entry);
  const auto raw = ParsePalette(file);
  EXPECT_EQ(raw[7], (RawColour{1, 63, 0, 32}));
  // The three components come out in reverse order and times four: 32 becomes 128, 0 stays 0 and
  // 63 becomes 252. The leading 1 is not carried over.
  EXPECT_EQ(ToGamePalette(raw)[7], (BitmapColour{128, 0, 252, 0}));
  EXPECT_EQ(EncodePalette(raw), Bytes(file.begin(), file.begin() + 1024));
}

TEST(PaletteTest, ShortFilesAndComponentsAbove63AreRefused) {
  // One byte short of 256 x 4 = 1024.
  EXPECT_THROW(ParsePalette(Bytes(1023, 0)), PaletteError);
  Bytes file(1024, 0);
  // The last component of entry 200, at 64, is the smallest value refused. It is put back to 0
  // before the flag byte is tried, so that the two cases do not mix.
  file[4 * 200 + 3] = 64;
  EXPECT_THROW(ParsePalette(file), PaletteError);
  file[4 * 200 + 3] = 0;
  file[4 * 200] = 255;  // the flag byte may hold anything
  EXPECT_NO_THROW(ParsePalette(file));
}

// A palette of greys 0, 4, 8, ... except where a case puts other colours.
GamePalette Greys() {
  GamePalette palette;
  for (std::size_t k = 0; k < 256; ++k) {
    // Entry 63 already reaches 252, so from 64 on the first two components stay there and the
    // third counts from 0 to 191. It never gets back to 252, which leaves all 256 colours
    // distinct. Tests that expect a pixel to keep its index depend on this.
    const auto v = static_cast<std::uint8_t>(k < 64 ? 4 * k : 252);
    palette[k] = {v, v, static_cast<std::uint8_t>(k < 64 ? v : k - 64), 0};
  }
  return palette;
}

// Every entry far from the colours the cases look for.
GamePalette FarAway() {
  GamePalette palette;
  palette.fill({250, 250, 250, 0});
  return palette;
}

TEST(NearestColourTest, PicksTheHighestExactMatchElseTheLowestNearest) {
  // Walks through the rule step by step on one palette, so the order of the assignments matters.
  auto palette = FarAway();
  const BitmapColour target{1, 2, 3, 0};
  palette[3] = target;
  palette[10] = {1, 2, 4, 0};  // at distance 1
  EXPECT_EQ(NearestColour(palette, target, 255), 3);
  // An exact match at a higher index takes over from entry 3. With a limit of 127 entry 200 is out
  // of reach and 3 wins again.
  palette[200] = {1, 2, 3, 99};  // the fourth byte does not count
  EXPECT_EQ(NearestColour(palette, target, 255), 200);
  EXPECT_EQ(NearestColour(palette, target, 127), 3);
  // Entries 0 to 2 are equally far away, so the lowest index is chosen.
  EXPECT_EQ(NearestColour(palette, target, 2), 0) << "never above the limit";

  auto ties = FarAway();
  // Both entries are at distance 1 from the target, on either side of it; without an exact match
  // the lower index stays.
  ties[5] = {100, 100, 101, 0};
  ties[9] = {100, 100, 99, 0};
  EXPECT_EQ(NearestColour(ties, {100, 100, 100, 0}, 255), 5);
}

TEST(NearestColourTest, NeverReturnsAnIndexAboveTheLimit) {
  auto palette = FarAway();
  // The exact match lies within reach for the limit 254 but above 0, 1 and 127, where a worse
  // entry has to be returned instead.
  palette[250] = {7, 7, 7, 0};
  for (const std::uint8_t limit : {0, 1, 127, 254}) {
    EXPECT_LE(NearestColour(palette, {7, 7, 7, 0}, limit), limit);
  }
}

// The rule as written: scan 0 to limit; an exact match always takes over, any other
// entry only when strictly nearer than the best so far.
std::uint8_t StraightScan(const GamePalette& palette, BitmapColour colour, int limit) {
  // Larger than the greatest possible distance, 3 x 255 x 255 = 195075, so entry 0 is accepted
  // whatever its colour.
  int best = 1 << 28;
  int chosen = 0;
  for (int i = 0; i <= limit; ++i) {
    const auto& e = palette[static_cast<std::size_t>(i)];
    const int d = (e.red - colour.red) * (e.red - colour.red) + (e.green - colour.green) * (e.green - colour.green) +
                  (e.blue - colour.blue) * (e.blue - colour.blue);
    // The first condition lets a later exact match replace an earlier one, while the strict
    // comparison keeps the first of several equally near entries.
    if (d == 0 || d < best) {
      best = d;
      chosen = i;
    }
  }
  return static_cast<std::uint8_t>(chosen);
}

TEST(NearestColourTest, AgreesWithAStraightScanAtEveryLimit) {
  std::mt19937 random(952);
  const auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFF); };
  // Palettes of every colour, of few colours (many exact ties) and of extremes only.
  std::vector<GamePalette> palettes(3);
  for (auto& entry : palettes[0]) entry = {byte(), byte(), byte(), byte()};
  // Keeping the top two bits leaves four possible colours for 256 entries, so nearly every search
  // meets repeated matches and ties.
  for (auto& entry : palettes[1]) entry = {static_cast<std::uint8_t>(byte() & 0xC0), 0, 0, 0};
  for (auto& entry : palettes[2]) entry = {static_cast<std::uint8_t>(byte() & 0x80 ? 255 : 0), 255, 0, 0};
  for (const auto& palette : palettes) {
    // Colours taken from the palette itself guarantee exact matches, at least while the limit
    // reaches them. The random ones after them mostly exercise the nearest search.
    std::vector<BitmapColour> colours(palette.begin(), palette.begin() + 40);  // exact matches
    for (int i = 0; i < 40; ++i) colours.push_back({byte(), byte(), byte(), 0});
    colours.push_back({255, 255, 255, 0});
    colours.push_back({0, 0, 0, 0});
    // An int, because a std::uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int limit = 0; limit <= 255; ++limit) {
      for (const auto& colour : colours) {
        ASSERT_EQ(NearestColour(palette, colour, static_cast<std::uint8_t>(limit)),
                  StraightScan(palette, colour, limit))
            << "limit " << limit << ", colour " << int(colour.red) << " " << int(colour.green) << " "
            << int(colour.blue);
      }
    }
  }
}

TEST(MapBitmapTest, AGamePaletteBitmapKeepsUniqueColoursAndMovesRepeatsToTheHighestIndex) {
  auto palette = Greys();
  // Entries 30 and 40 now hold the same colour, the only repeat in the palette. Pixels of 30 must
  // move to 40, and pixels of 40 stay, because the highest exact match wins.
  palette[40] = palette[30];
  const auto image = PatternImage(76, 88);
  const auto mapped = MapBitmap(MakeBitmap(image, palette), palette, 255);
  const auto header = ParseBitmapHeader(mapped);
  const auto pixels = ReadBitmapPixels(mapped, header);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const auto v = image.pixels[i];
    ASSERT_EQ(pixels.pixels[i], v == 30 ? 40 : v) << i;
  }
}

TEST(MapBitmapTest, APlainBitmapKeepsItsHeadersAndGetsThePaletteAsItsColourTable) {
  const auto palette = Greys();
  GamePalette colours;
  // Reversing the table makes the mapping visible: index v holds the colour of palette entry 255 -
  // v, so the fill byte 9 becomes 246.
  for (std::size_t k = 0; k < 256; ++k) colours[k] = palette[255 - k];
  const auto bitmap = MakeBitmap(PatternImage(5, 3), colours, {.rowFill = 9});
  const auto mapped = MapBitmap(bitmap, palette, 255);
  ASSERT_EQ(mapped.size(), bitmap.size());
  // The file header of 14 bytes and the information header of 40 must come through untouched. The
  // colour table of 1024 bytes follows, which puts the pixels at 1078.
  EXPECT_EQ(Bytes(mapped.begin(), mapped.begin() + 54), Bytes(bitmap.begin(), bitmap.begin() + 54));
  EXPECT_EQ(ReadBitmapColours(mapped, ParseBitmapHeader(mapped)), palette);
  const auto table = MappingTable(colours, palette, 255);
  // Rows of 5 pixels are stored in 8 bytes, so this also runs over three fill bytes a row. They go
  // through the table like pixels.
  for (std::size_t i = 1078; i < bitmap.size(); ++i) {
    EXPECT_EQ(mapped[i], table[bitmap[i]]) << "byte " << i << ", the row fill bytes included";
  }
}

TEST(MapBitmapTest, TheLimitKeepsEveryPixelAtOrBelowIt) {
  const auto palette = Greys();
  const auto mapped = MapBitmap(MakeBitmap(PatternImage(30, 30), palette), palette, 127);
  for (const auto v : ReadBitmapPixels(mapped, ParseBitmapHeader(mapped)).pixels) ASSERT_LE(v, 127);
}

TEST(MapBitmapTest, EveryStoredFormGivesTheStandardForm) {
  const auto palette = Greys();
  GamePalette colours = palette;
  std::reverse(colours.begin(), colours.end());
  const auto image = PatternImage(7, 4);
  const auto plain = MapBitmap(MakeBitmap(image, colours), palette, 255);
  for (const test::BitmapForm form : {test::BitmapForm{.infoSize = 108}, test::BitmapForm{.infoSize = 124},
                                      test::BitmapForm{.topDown = true}, test::BitmapForm{.infoSize = 56, .gap = 10}}) {
    const auto mapped = MapBitmap(MakeBitmap(image, colours, form), palette, 255);
    // Only the information header's size and the image size field may tell where it came from.
    auto expected = plain;
    // Taken over from the result, so that this field is left out of the comparison. Everything
    // else, including the pixel offset, the height and the row order, must equal the plain form.
    PutU32(expected, 34, GetU32(mapped, 34));
    EXPECT_EQ(mapped, expected) << form.infoSize << (form.topDown ? " top-down" : "");
  }
}

TEST(MapBitmapTest, AShortColourTableBecomesTheWholePalette) {
  const auto palette = Greys();
  GamePalette colours{};
  colours[1] = palette[60];
  const auto mapped =
      MapBitmap(MakeBitmap(test::ImageFromGrid({"01", "10"}), colours, {.coloursUsed = 2}), palette, 255);
  // At 46 stands the number of colours used, where 0 means the full 256 for this depth. The pixel
  // offset at 10 grows to 54 + 1024 = 1078 because the two-entry table is replaced by a whole one.
  EXPECT_EQ(GetU32(mapped, 46), 0u);
  EXPECT_EQ(GetU32(mapped, 10), 1078u);
  // Colour 0 is black, which is palette entry 0, and colour 1 was copied from entry 60, so the
  // grid 0, 1, 1, 0 becomes 0, 60, 60, 0.
  EXPECT_EQ(ReadBitmapPixels(mapped, ParseBitmapHeader(mapped)).pixels, (Bytes{0, 60, 60, 0}));
}

// Colour tables that share some colours, repeat others and differ in the rest.
std::vector<GamePalette> OverlappingColourTables() {
  std::mt19937 random(4711);
  const auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFF); };
  std::vector<GamePalette> tables(4);
  for (auto& entry : tables[0]) entry = {byte(), byte(), byte(), 0};
  // 37 is odd, so k * 37 + 11 runs through all 256 indexes once: the same colours in another
  // order.
  for (std::size_t k = 0; k < 256; ++k) tables[1][k] = tables[0][(k * 37 + 11) % 256];  // the same colours
  // Two entries in three repeat one of the first 16 colours of table 0; the third gets a random
  // colour with a fixed last component.
  for (std::size_t k = 0; k < 256; ++k) tables[2][k] = k % 3 ? tables[0][k % 16] : BitmapColour{byte(), byte(), 7, 0};
  tables[3] = Greys();
  return tables;
}

TEST(MappingTablesTest, GiveWhatMappingTableGivesWhicheverTablesCameBefore) {
  const auto palette = Greys();
  // One object serves all the calls, so an answer remembered for one table or limit would show if
  // it were wrongly given for another.
  MappingTables tables(palette);
  // In the second round even the first table comes after all the others. The generator is seeded
  // anew on each call, so both rounds see the same tables.
  for (int round = 0; round < 2; ++round) {
    for (const auto& colours : OverlappingColourTables()) {
      for (const std::uint8_t limit : {255, 127, 0, 200}) {
        ASSERT_EQ(tables.For(colours, limit), MappingTable(colours, palette, limit))
            << "round " << round << ", limit " << int(limit);
      }
    }
  }
}

TEST(MappingTablesTest, MoreColoursThanTheyKeepAreStillMatched) {
  const auto palette = Greys();
  MappingTables tables(palette);
  std::mt19937 random(77);
  // Forty bitmaps of 256 random colours make up to 10240 different ones. Each result must be right
  // even when earlier matches can no longer all be held.
  for (int n = 0; n < 40; ++n) {
    GamePalette colours;
    for (auto& entry : colours)
      entry = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
               static_cast<std::uint8_t>(random()), 0};
    ASSERT_EQ(tables.For(colours, 255), MappingTable(colours, palette, 255)) << "bitmap " << n;
  }
}

TEST(MapBitmapToPictureTest, IsTheMappedBitmapConvertedByteForByte) {
  const auto palette = Greys();
  const auto raw = test::TestPalette();
  MappingTables tables(palette);
  const auto colours = OverlappingColourTables();
  for (const auto& [width, height] : {std::pair{76, 88}, std::pair{290, 322}, std::pair{300, 10}, std::pair{5, 3}}) {
    for (const std::uint8_t limit : {255, 127}) {
      for (const test::BitmapForm form : {test::BitmapForm{}, test::BitmapForm{.topDown = true, .rowFill = 9},
                                          test::BitmapForm{.infoSize = 124, .coloursUsed = 16}}) {
        // The width picks the colour table: (76 + 255) % 4 = 3, while 290 gives 1 and 5 gives 0.
        // The limits 255 and 127 differ by 128, so they pick the same table.
        const auto bitmap = MakeBitmap(PatternImage(width, height, limit), colours[(width + limit) % 4], form);
        ASSERT_EQ(MapBitmapToPicture(bitmap, tables, limit, raw),
                  BitmapToPicture(MapBitmap(bitmap, palette, limit), raw))
            << width << " x " << height << ", limit " << int(limit) << (form.topDown ? ", top-down" : "");
      }
    }
  }
}

TEST(MapBitmapToPictureTest, RefusesWhatMapBitmapRefuses) {
  const auto palette = Greys();
  MappingTables tables(palette);
  const auto image = PatternImage(8, 8);
  EXPECT_THROW(MapBitmapToPicture(MakeBitmap(image, palette, {.infoSize = 12}), tables, 255, test::TestPalette()),
               OldBitmapError);
  EXPECT_THROW(MapBitmapToPicture(MakeBitmap(image, palette, {.bitCount = 24}), tables, 255, test::TestPalette()),
               UnsupportedBitmapError);
  auto cut = MakeBitmap(image, palette);
  // The 8 x 8 image has 64 pixel bytes, with no row fill, so the cut takes the last row and two
  // bytes of the one before.
  cut.resize(cut.size() - 10);
  EXPECT_THROW(MapBitmapToPicture(cut, tables, 255, test::TestPalette()), BitmapError);
}

TEST(BitmapHasSizeTest, ComparesWidthAndRowCount) {
  const auto colours = Greys();
  const auto image = PatternImage(76, 88);
  EXPECT_TRUE(BitmapHasSize(MakeBitmap(image, colours), 76, 88));
  // A top-down bitmap stores its height as a negative number, so the row count has to be compared
  // without the sign.
  EXPECT_TRUE(BitmapHasSize(MakeBitmap(image, colours, {.topDown = true}), 76, 88));
  EXPECT_TRUE(BitmapHasSize(MakeBitmap(image, colours, {.infoSize = 124}), 76, 88));
  EXPECT_FALSE(BitmapHasSize(MakeBitmap(image, colours), 77, 88));
  EXPECT_FALSE(BitmapHasSize(MakeBitmap(image, colours), 76, 89));
  // The size matches in this and the next case, but a bitmap of a kind that cannot be used counts
  // as not having it. An empty buffer also gives false instead of an exception.
  EXPECT_FALSE(BitmapHasSize(MakeBitmap(image, colours, {.infoSize = 12}), 76, 88));
  EXPECT_FALSE(BitmapHasSize(MakeBitmap(image, colours, {.bitCount = 24}), 76, 88));
  EXPECT_FALSE(BitmapHasSize(Bytes{}, 76, 88));
}

}  // namespace
}  // namespace vh
