#include "lbx/ColourMapping.h"

#include "lbx/Bitmap.h"
#include "lbx/FormatErrors.h"

namespace vh {

std::array<std::uint8_t, kPaletteColours> MappingTable(const GamePalette& colours, const GamePalette& palette,
                                                       std::uint8_t limit) {
  const ColourMatcher matcher(palette, limit);
  std::array<std::uint8_t, kPaletteColours> table{};
  for (std::size_t i = 0; i < kPaletteColours; ++i) table[i] = matcher.Nearest(colours[i]);
  return table;
}

namespace {

// to[i] = table[from[i]], four bytes a step with the four loads ahead of the four
// stores: a store might hit the table as far as the compiler knows, and would
// otherwise hold up the next load. Twice as fast on a large picture.
void Reindex(ByteView from, MutableBytes to, const std::array<std::uint8_t, kPaletteColours>& table) {
  std::size_t i = 0;
  for (; i + 4 <= from.size(); i += 4) {
    const auto a = table[from[i]], b = table[from[i + 1]], c = table[from[i + 2]], d = table[from[i + 3]];
    to[i] = a;
    to[i + 1] = b;
    to[i + 2] = c;
    to[i + 3] = d;
  }
  for (; i < from.size(); ++i) to[i] = table[from[i]];
}

}  // namespace

Bytes MapBitmap(ByteView bitmap, const GamePalette& palette, std::uint8_t limit) {
  const auto header = ParseBitmapHeader(bitmap);
  const auto table = MappingTable(ReadBitmapColours(bitmap, header), palette, limit);
  const auto pixelBytes = header.rowLength * static_cast<std::size_t>(header.height);

  Bytes out(kStandardPixelOffset + pixelBytes);
  PutBlock(out, 0, bitmap.first(kBitmapHeadersSize));
  PutU32(out, bmp::FileSize, static_cast<std::uint32_t>(out.size()));
  PutU32(out, bmp::PixelOffset, static_cast<std::uint32_t>(kStandardPixelOffset));
  PutU32(out, bmp::InfoSize, static_cast<std::uint32_t>(kBitmapInfoHeaderSize));
  PutI32(out, bmp::Height, header.height);
  if (header.coloursUsed != kPaletteColours) {
    // The colour table is now the whole game palette.
    PutU32(out, bmp::ColoursUsed, kFullColourTable);
    PutU32(out, bmp::ColoursImportant, kFullColourTable);
  }
  PutBitmapColours(out, kBitmapHeadersSize, palette);
  // Stored bottom row first, whatever the input's order.
  for (int y = 0; y < header.height; ++y) {
    const auto from = bitmap.subspan(header.RowOffset(y), header.rowLength);
    auto to = MutableBytes(out).subspan(
        kStandardPixelOffset + static_cast<std::size_t>(header.height - 1 - y) * header.rowLength, header.rowLength);
    Reindex(from, to, table);
  }
  return out;
}

bool BitmapHasSize(ByteView bitmap, int width, int height) {
  try {
    const auto header = ParseBitmapHeader(bitmap);
    return header.width == width && header.height == height;
  } catch (const BitmapError&) {
    return false;
  }
}

}  // namespace vh
