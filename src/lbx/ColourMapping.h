// Re-colouring a bitmap to the game palette. Colours are matched palette to
// palette: each of the bitmap's 256 colour-table entries once, to the nearest
// allowed game colour; the pixels are then re-indexed through that table.
#pragma once

#include <array>
#include <cstdint>

#include "base/Bytes.h"
#include "lbx/Palette.h"

namespace vh {

// For every colour index of a bitmap, the game colour (0 to limit) nearest to its entry.
std::array<std::uint8_t, kPaletteColours> MappingTable(const GamePalette& colours, const GamePalette& palette,
                                                       std::uint8_t limit);

// The bitmap mapped to the palette, in the standard form: the file header and the
// first 40 bytes of the information header as they were, except for the sizes,
// offsets and row order the standard form needs; the palette as the colour table;
// every stored byte re-indexed, the fill bytes at the end of each row included.
// Throws BitmapError and its kinds (ParseBitmapHeader).
Bytes MapBitmap(ByteView bitmap, const GamePalette& palette, std::uint8_t limit);

// True when the bytes are an 8-bit uncompressed bitmap this program reads, of
// exactly that width and height (stored in either row order).
bool BitmapHasSize(ByteView bitmap, int width, int height);

}  // namespace vh
