#include "lbx/Palette.h"

#include <string>

#include "lbx/FormatErrors.h"

namespace vh {

void CheckSixBit(RawColour colour, const std::string& what) {
  if (colour.red > kMaxComponent || colour.green > kMaxComponent || colour.blue > kMaxComponent) {
    throw PaletteError(what + " is (" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
                       std::to_string(colour.blue) + "), a component above 63");
  }
}

RawColour GetRawColour(ByteView data, std::size_t offset) {
  CheckRange(data.size(), offset, 4);
  return {data[offset], data[offset + 1], data[offset + 2], data[offset + 3]};
}

void PutRawColour(MutableBytes data, std::size_t offset, RawColour colour) {
  CheckRange(data.size(), offset, 4);
  data[offset] = colour.flag;
  data[offset + 1] = colour.red;
  data[offset + 2] = colour.green;
  data[offset + 3] = colour.blue;
}

RawPalette ParsePalette(ByteView file) {
  if (file.size() < kPaletteFileSize) {
    throw PaletteError("the palette holds " + std::to_string(file.size()) + " bytes, fewer than the " +
                       std::to_string(kPaletteFileSize) + " of 256 colours");
  }
  RawPalette palette;
  for (std::size_t k = 0; k < kPaletteColours; ++k) {
    palette[k] = GetRawColour(file, 4 * k);
    CheckSixBit(palette[k], "colour " + std::to_string(k));
  }
  return palette;
}

Bytes EncodePalette(const RawPalette& palette) {
  Bytes file(kPaletteFileSize);
  for (std::size_t k = 0; k < kPaletteColours; ++k) PutRawColour(file, 4 * k, palette[k]);
  return file;
}

BitmapColour ToBitmapColour(RawColour colour) {
  return {static_cast<std::uint8_t>(4 * colour.blue), static_cast<std::uint8_t>(4 * colour.green),
          static_cast<std::uint8_t>(4 * colour.red), 0};
}

GamePalette ToGamePalette(const RawPalette& palette) {
  GamePalette game;
  for (std::size_t k = 0; k < kPaletteColours; ++k) game[k] = ToBitmapColour(palette[k]);
  return game;
}

std::uint8_t NearestColour(const GamePalette& palette, BitmapColour colour, std::uint8_t limit) {
  int best = 1 << 28;  // beyond any real distance (at most 3 x 252 x 252)
  std::uint8_t chosen = 0;
  for (int i = 0; i <= limit; ++i) {
    const auto& entry = palette[static_cast<std::size_t>(i)];
    const int dr = entry.red - colour.red;
    const int dg = entry.green - colour.green;
    const int db = entry.blue - colour.blue;
    const int distance = dr * dr + dg * dg + db * db;
    // An exact match holds against everything but a later exact match.
    if (distance == 0 || distance < best) {
      best = distance;
      chosen = static_cast<std::uint8_t>(i);
    }
  }
  return chosen;
}

}  // namespace vh
