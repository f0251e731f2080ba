// The colour search against the game palette: ColourMatcher (and the mapping
// table built with it) finds, for any palette, limit and colour, the entry that
// the plain search of the rule finds. The first 1024 bytes are the palette as
// bitmap colours, the next byte the limit, the rest colours of 4 bytes.
#include "FuzzSupport.h"
#include "lbx/ColourMapping.h"
#include "lbx/Palette.h"
#include "support/MappingTable.h"

namespace vh {
namespace {

// The rule, entry after entry: of the exact matches up to the limit the highest,
// else the lowest of the nearest.
std::uint8_t PlainNearest(const GamePalette& palette, BitmapColour colour, std::uint8_t limit) {
  int best = 1 << 28;
  std::uint8_t chosen = 0;
  for (int i = 0; i <= limit; ++i) {
    const auto& entry = palette[static_cast<std::size_t>(i)];
    const int dr = entry.red - colour.red;
    const int dg = entry.green - colour.green;
    const int db = entry.blue - colour.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance == 0 || distance < best) {
      best = distance;
      chosen = static_cast<std::uint8_t>(i);
    }
  }
  return chosen;
}

BitmapColour ColourAt(ByteView data, std::size_t offset) {
  return {data[offset], data[offset + 1], data[offset + 2], data[offset + 3]};
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vh;
  const auto input = fuzz::Input(data, size);
  if (input.size() < kPaletteFileSize + 1) return 0;
  GamePalette palette;
  for (std::size_t k = 0; k < kPaletteColours; ++k) palette[k] = ColourAt(input, 4 * k);
  const auto limit = input[kPaletteFileSize];
  const ColourMatcher matcher(palette, limit);
  // The palette's own entries, whose exact matches the rule treats apart, and the input's colours.
  GamePalette colours = palette;
  for (std::size_t at = kPaletteFileSize + 1, k = 0; at + 4 <= input.size() && k < kPaletteColours; at += 4, ++k) {
    colours[k] = ColourAt(input, at);
  }
  const auto table = test::MappingTable(colours, palette, limit);
  for (std::size_t k = 0; k < kPaletteColours; ++k) {
    const auto expected = PlainNearest(palette, colours[k], limit);
    VH_FUZZ_CHECK(matcher.Nearest(colours[k]) == expected && table[k] == expected);
    VH_FUZZ_CHECK(PlainNearest(palette, palette[k], limit) == matcher.Nearest(palette[k]));
  }
  return 0;
}
