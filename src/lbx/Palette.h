// The game palette: 256 colours, kept in the palette file "lbPal.rgb" as
// (flag, red, green, blue) with 6-bit components, and used in bitmaps as
// colour-table entries (blue, green, red, 0) with 8-bit components.
// Format: docs/formats/palette.md
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Bytes.h"

namespace vh {

inline constexpr std::size_t kPaletteColours = 256;
inline constexpr std::size_t kRawColourSize = 4;                                   // flag, red, green, blue
inline constexpr std::size_t kPaletteFileSize = kRawColourSize * kPaletteColours;  // 1024
inline constexpr std::uint8_t kMaxComponent = 63;                                  // of a 6-bit component
inline constexpr int kComponentScale = 4;  // a 6-bit component times this is the 8-bit one (63 to 252)

// One entry of the palette file and of a game picture's own palette.
struct RawColour {
  std::uint8_t flag = 0;  // not a colour: carried along unchanged
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const RawColour&) const = default;
};

// One entry of a bitmap's colour table.
struct BitmapColour {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t reserved = 0;  // ignored when matching colours
  bool operator==(const BitmapColour&) const = default;
};

using RawPalette = std::array<RawColour, kPaletteColours>;
using GamePalette = std::array<BitmapColour, kPaletteColours>;

// Highest palette index a mapping may choose: small pictures may use every colour,
// large ones only the 128 their own palette can stand for.
inline constexpr std::uint8_t kSmallPictureLimit = 255;
inline constexpr std::uint8_t kLargePictureLimit = 127;

// Throws PaletteError naming the colour when a component is above 63.
void CheckSixBit(RawColour colour, const std::string& what);

// An entry of 4 bytes in the palette file's layout, at offset of data.
RawColour GetRawColour(ByteView data, std::size_t offset);
void PutRawColour(MutableBytes data, std::size_t offset, RawColour colour);

// The first 1024 bytes of a palette file (anything after them is not used).
// Throws PaletteError when there are fewer or a component is above 63.
RawPalette ParsePalette(ByteView file);
// The palette's 1024 bytes in the palette file's layout.
Bytes EncodePalette(const RawPalette& palette);

// A 6-bit colour as a bitmap colour: each component times 4.
BitmapColour ToBitmapColour(RawColour colour);
GamePalette ToGamePalette(const RawPalette& palette);

// The index of the palette entry (0 to limit) nearest to the colour by the sum of
// squared component differences. Of several exact matches the highest index wins;
// otherwise, of equally near entries, the lowest.
std::uint8_t NearestColour(const GamePalette& palette, BitmapColour colour, std::uint8_t limit);

// NearestColour for many colours against one palette and limit: the allowed
// entries are laid out once as one array per component, so that the distances to
// all of them are worked out side by side (in vector registers) rather than one
// entry after another.
class ColourMatcher {
 public:
  ColourMatcher(const GamePalette& palette, std::uint8_t limit);
  std::uint8_t Nearest(BitmapColour colour) const;

 private:
  template <std::size_t Entries>
  std::uint8_t NearestOf(BitmapColour colour) const;

  bool allowsUpperHalf_;
  // Components of the entries; those above the limit lie far outside the colour cube.
  std::array<std::int16_t, kPaletteColours> red_{}, green_{}, blue_{};
};

}  // namespace vh
