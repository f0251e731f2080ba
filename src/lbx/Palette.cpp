#include "lbx/Palette.h"

#include <algorithm>
#include <cstdint>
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
  std::array<std::uint8_t, kRawColourSize> entry;
  GetBlock(data, offset, entry);
  return {entry[0], entry[1], entry[2], entry[3]};
}

void PutRawColour(MutableBytes data, std::size_t offset, RawColour colour) {
  const std::array<std::uint8_t, kRawColourSize> entry = {colour.flag, colour.red, colour.green, colour.blue};
  PutBlock(data, offset, entry);
}

RawPalette ParsePalette(ByteView file) {
  if (file.size() < kPaletteFileSize) {
    throw PaletteError("the palette holds " + std::to_string(file.size()) + " bytes, fewer than the " +
                       std::to_string(kPaletteFileSize) + " of 256 colours");
  }
  RawPalette palette;
  for (std::size_t k = 0; k < kPaletteColours; ++k) {
    palette[k] = GetRawColour(file, kRawColourSize * k);
    CheckSixBit(palette[k], "colour " + std::to_string(k));
  }
  return palette;
}

Bytes EncodePalette(const RawPalette& palette) {
  Bytes file(kPaletteFileSize);
  for (std::size_t k = 0; k < kPaletteColours; ++k) PutRawColour(file, kRawColourSize * k, palette[k]);
  return file;
}

BitmapColour ToBitmapColour(RawColour colour) {
  const auto scaled = [](std::uint8_t component) { return static_cast<std::uint8_t>(kComponentScale * component); };
  return {scaled(colour.blue), scaled(colour.green), scaled(colour.red), 0};
}

GamePalette ToGamePalette(const RawPalette& palette) {
  GamePalette game;
  for (std::size_t k = 0; k < kPaletteColours; ++k) game[k] = ToBitmapColour(palette[k]);
  return game;
}

std::uint8_t NearestColour(const GamePalette& palette, BitmapColour colour, std::uint8_t limit) {
  return ColourMatcher(palette, limit).Nearest(colour);
}

namespace {

// A component value for entries above the limit: even the farthest real entry (at
// most 3 x 252 x 252 away) is nearer than one of these (at least 745 x 745 away).
constexpr std::int16_t kUnreachable = 1000;

}  // namespace

ColourMatcher::ColourMatcher(const GamePalette& palette, std::uint8_t limit)
    : allowsUpperHalf_(limit >= kPaletteColours / 2) {
  for (std::size_t i = 0; i < kPaletteColours; ++i) {
    const bool allowed = i <= limit;
    red_[i] = allowed ? palette[i].red : kUnreachable;
    green_[i] = allowed ? palette[i].green : kUnreachable;
    blue_[i] = allowed ? palette[i].blue : kUnreachable;
  }
}

std::uint8_t ColourMatcher::Nearest(BitmapColour colour) const {
  // Only the lower half when the limit keeps the search there (the large pictures).
  return allowsUpperHalf_ ? NearestOf<kPaletteColours>(colour) : NearestOf<kPaletteColours / 2>(colour);
}

template <std::size_t Entries>
std::uint8_t ColourMatcher::NearestOf(BitmapColour colour) const {
  // Each entry gets a rank, and the lowest rank wins: an exact match ranks below
  // every other entry, the higher its index the lower (255 - index, which is
  // index XOR 255); any other entry ranks by its distance, then by its index
  // (distance x 256 + index). A fixed number of entries in plain arithmetic,
  // without a branch, so that the compiler takes several at a time.
  std::int32_t best = INT32_MAX;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(Entries); ++i) {
    // Differences of 16 bits, squares summed in 32: what vector units multiply fastest.
    const auto dr = static_cast<std::int16_t>(red_[static_cast<std::size_t>(i)] - colour.red);
    const auto dg = static_cast<std::int16_t>(green_[static_cast<std::size_t>(i)] - colour.green);
    const auto db = static_cast<std::int16_t>(blue_[static_cast<std::size_t>(i)] - colour.blue);
    const std::int32_t distance = dr * dr + dg * dg + db * db;
    const auto exact = -static_cast<std::int32_t>(distance == 0);  // all ones for an exact match
    best = std::min(best, (distance << 8) | (i ^ (exact & 0xFF)));
  }
  return static_cast<std::uint8_t>(best < 256 ? best ^ 0xFF : best & 0xFF);
}

}  // namespace vh
