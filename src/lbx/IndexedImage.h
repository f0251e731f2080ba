// An 8-bit paletted image in memory: rows top row first, no padding. The
// common ground between game pictures and bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Bytes.h"

namespace vh {

struct IndexedImage {
  int width = 0;
  int height = 0;
  Bytes pixels;  // width * height bytes, row by row from the top

  IndexedImage() = default;
  IndexedImage(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  std::uint8_t& at(int x, int y) { return pixels[Index(x, y)]; }
  std::uint8_t at(int x, int y) const { return pixels[Index(x, y)]; }
  // Row y, width bytes.
  ByteView Row(int y) const { return ByteView(pixels).subspan(Index(0, y), static_cast<std::size_t>(width)); }
  MutableBytes Row(int y) { return MutableBytes(pixels).subspan(Index(0, y), static_cast<std::size_t>(width)); }

  bool operator==(const IndexedImage&) const = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};

}  // namespace vh
