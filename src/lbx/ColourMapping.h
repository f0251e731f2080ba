// Re-colouring a bitmap to the game palette. Colours are matched palette to
// palette: each of the bitmap's 256 colour-table entries once, to the nearest
// allowed game colour; the pixels are then re-indexed through that table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Bytes.h"
#include "lbx/Palette.h"

namespace vh {

// The mapping tables of bitmaps against one palette: for every colour index of
// a bitmap, the game colour (0 to limit) nearest to its entry. Each distinct
// colour is matched once per limit, whichever bitmap it comes from, so that
// pictures drawn with the same colours (a race's small and large picture, a
// player's pictures of one palette) share the work.
class MappingTables {
 public:
  explicit MappingTables(const GamePalette& palette) : palette_(palette) {}
  const GamePalette& palette() const { return palette_; }
  std::array<std::uint8_t, kPaletteColours> For(const GamePalette& colours, std::uint8_t limit);

 private:
  // The colours matched at one limit: open addressing, each entry 0 or the
  // colour (24 bits), a one bit and the index it matched (8 bits).
  struct Matched {
    std::uint8_t limit;
    ColourMatcher matcher;
    std::vector<std::uint64_t> entries;
    std::size_t used = 0;
  };
  Matched& At(std::uint8_t limit);

  GamePalette palette_;
  std::vector<Matched> matched_;
};

// The bitmap mapped to the palette, in the standard form: the file header and the
// first 40 bytes of the information header as they were, except for the sizes,
// offsets and row order the standard form needs; the palette as the colour table;
// every stored byte re-indexed, the fill bytes at the end of each row included.
// Throws BitmapError and its kinds (ParseBitmapHeader).
Bytes MapBitmap(ByteView bitmap, const GamePalette& palette, std::uint8_t limit);
Bytes MapBitmap(ByteView bitmap, MappingTables& tables, std::uint8_t limit);

// BitmapToPicture(MapBitmap(bitmap, ...), palette), byte for byte, without the
// mapped bitmap in between: the pixels are re-indexed straight into the picture.
// Throws what MapBitmap throws.
Bytes MapBitmapToPicture(ByteView bitmap, MappingTables& tables, std::uint8_t limit, const RawPalette& palette);

// True when the bytes are an 8-bit uncompressed bitmap this program reads, of
// exactly that width and height (stored in either row order).
bool BitmapHasSize(ByteView bitmap, int width, int height);

}  // namespace vh
