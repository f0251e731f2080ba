#include "lbx/ColourMapping.h"

#include "lbx/Bitmap.h"
#include "lbx/FormatErrors.h"
#include "lbx/GamePicture.h"

namespace vh {

namespace {

// Room for the colours of 32 bitmaps at one limit; beyond three quarters full
// further colours are matched without being kept.
constexpr std::size_t kMatchedSlots = 8192;
// Marks a slot as taken. Without it black (key 0) matched to index 0 would be stored as 0 and look
// like an empty slot.
constexpr std::uint64_t kFilled = 1u << 8;

// The reserved byte is left out, so colours that differ only there share one entry.
std::uint32_t ColourKey(BitmapColour colour) {
  return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

}  // namespace

// Adding a new limit can move the vector's elements, so a returned reference must not be kept
// across a call with another limit.
MappingTables::Matched& MappingTables::At(std::uint8_t limit) {
  for (auto& matched : matched_) {
    if (matched.limit == limit) return matched;
  }
  return matched_.emplace_back(
      Matched{limit, ColourMatcher(palette_, limit), std::vector<std::uint64_t>(kMatchedSlots)});
}

std::array<std::uint8_t, kPaletteColours> MappingTables::For(const GamePalette& colours, std::uint8_t limit) {
  auto& matched = At(limit);
  std::array<std::uint8_t, kPaletteColours> table{};
  for (std::size_t i = 0; i < kPaletteColours; ++i) {
    const auto key = ColourKey(colours[i]);
    // The shift and kMatchedSlots belong together: 32 - 19 = 13 bits, giving slots 0 to 8191. The
    // search below steps on from there and stops at the colour or at an empty slot, which exists
    // because at most 6144 slots are ever filled.
    auto slot = static_cast<std::size_t>((key * 2654435761u) >> 19);  // the top 13 bits: kMatchedSlots
    while (matched.entries[slot] != 0 && matched.entries[slot] >> 9 != key) slot = (slot + 1) % kMatchedSlots;
    if (matched.entries[slot] != 0) {
      // The cast keeps the low 8 bits, which are the matched index.
      table[i] = static_cast<std::uint8_t>(matched.entries[slot]);
      continue;
    }
    table[i] = matched.matcher.Nearest(colours[i]);
    if (matched.used < kMatchedSlots / 4 * 3) {
      // Red 1, green 2, blue 3 has key 66051; matched to index 7 it is stored as 66051 * 512 + 256
      // + 7 = 33818375, and shifting right by 9 gives the key back.
      matched.entries[slot] = static_cast<std::uint64_t>(key) << 9 | kFilled | table[i];
      ++matched.used;
    }
  }
  return table;
}

namespace {

// to[i] = table[from[i]], four bytes a step with the four loads ahead of the four
// stores: a store might hit the table as far as the compiler knows, and would
// otherwise hold up the next load. Twice as fast on a large picture.
void Reindex(ByteView from, MutableBytes to, const std::array<std::uint8_t, kPaletteColours>& table) {
  // to must be at least as long as from. With 10 bytes the first loop does 0 to 7 and the second
  // does 8 and 9.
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

// The matches are thrown away on return; for several bitmaps, pass one MappingTables to the other
// overload.
Bytes MapBitmap(ByteView bitmap, const GamePalette& palette, std::uint8_t limit) {
  MappingTables tables(palette);
  return MapBitmap(bitmap, tables, limit);
}

Bytes MapBitmap(ByteView bitmap, MappingTables& tables, std::uint8_t limit) {
  const auto& palette = tables.palette();
  const auto header = ParseBitmapHeader(bitmap);
  const auto table = tables.For(ReadBitmapColours(bitmap, header), limit);
  const auto pixelBytes = header.rowLength * static_cast<std::size_t>(header.height);

  Bytes out(kStandardPixelOffset + pixelBytes);
  // The parser has required an information header of at least 40 bytes, so these 54 exist. Fields
  // not overwritten below, such as the width, carry over from the input.
  PutBlock(out, 0, bitmap.first(kBitmapHeadersSize));
  PutU32(out, bmp::FileSize, static_cast<std::uint32_t>(out.size()));
  PutU32(out, bmp::PixelOffset, static_cast<std::uint32_t>(kStandardPixelOffset));
  PutU32(out, bmp::InfoSize, static_cast<std::uint32_t>(kBitmapInfoHeaderSize));
  // The parsed height is positive, which declares the rows bottom first even if the input had them
  // top first.
  PutI32(out, bmp::Height, header.height);
  // A stored count of 0 or 256 is parsed as 256 either way, and then both count fields stay as the
  // input had them.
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

Bytes MapBitmapToPicture(ByteView bitmap, MappingTables& tables, std::uint8_t limit, const RawPalette& palette) {
  const auto header = ParseBitmapHeader(bitmap);
  const auto table = tables.For(ReadBitmapColours(bitmap, header), limit);
  const auto width = static_cast<std::size_t>(header.width);
  // Only width bytes of each row are taken, since picture rows have no fill bytes.
  return EncodeRacePicture(header.width, header.height, palette, [&](int y, MutableBytes row) {
    Reindex(bitmap.subspan(header.RowOffset(y), width), row, table);
  });
}

// The old and unsupported kinds derive from BitmapError, so they too give false instead of an
// exception.
bool BitmapHasSize(ByteView bitmap, int width, int height) {
  try {
    const auto header = ParseBitmapHeader(bitmap);
    return header.width == width && header.height == height;
  } catch (const BitmapError&) {
    return false;
  }
}

}  // namespace vh
