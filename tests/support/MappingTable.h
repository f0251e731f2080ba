// A mapping table matched afresh, colour after colour, with nothing kept between
// bitmaps: what MappingTables (lbx/ColourMapping.h) must give whichever tables
// came before, for the tests, the fuzz targets and the benchmarks to compare with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lbx/Palette.h"

namespace vh::test {

// For every colour index of a bitmap, the game colour (0 to limit) nearest to its entry.
inline std::array<std::uint8_t, kPaletteColours> MappingTable(const GamePalette& colours, const GamePalette& palette,
                                                              std::uint8_t limit) {
  const ColourMatcher matcher(palette, limit);
  std::array<std::uint8_t, kPaletteColours> table{};
  for (std::size_t i = 0; i < kPaletteColours; ++i) table[i] = matcher.Nearest(colours[i]);
  return table;
}

}  // namespace vh::test
