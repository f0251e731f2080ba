// Builders of images, palettes and bitmaps in every form the picture code reads.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "lbx/IndexedImage.h"
#include "lbx/Palette.h"

namespace vh::test {

// An image from rows of hexadecimal digits, one pixel a digit: {"012", "3F0"}.
IndexedImage ImageFromGrid(std::initializer_list<std::string_view> rows);
// An image whose every pixel differs from its neighbours: (7x + 13y + seed) mod 256.
IndexedImage PatternImage(int width, int height, int seed = 0);

// A palette file's colours with distinct flags and components in 0 to 63.
RawPalette TestPalette();

// How a bitmap is stored.
struct BitmapForm {
  std::uint32_t infoSize = 40;    // 12, 40, 52, 56, 108, 124 ...
  bool topDown = false;           // negative biHeight
  std::uint32_t coloursUsed = 0;  // biClrUsed; 0 writes 256 colours
  std::uint16_t bitCount = 8;
  std::uint32_t compression = 0;
  std::size_t gap = 0;       // bytes between the colour table and the pixels
  std::uint8_t rowFill = 0;  // the bytes that pad each row to a multiple of 4
};

// A bitmap of the image with the colour table (its first coloursUsed entries).
Bytes MakeBitmap(const IndexedImage& image, const GamePalette& colours, const BitmapForm& form = {});

}  // namespace vh::test
