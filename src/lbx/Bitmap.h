// Windows bitmaps (BMP) of 8 bits per pixel, uncompressed: read whatever the size
// of the information header (40, 52, 56, 108 or 124 bytes as editors write them)
// and whichever row order the sign of biHeight gives; written in the standard form
// (40-byte header, 256-entry colour table ending at 1078, rows bottom first).
// Format: docs/formats/bmp.md
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/Bytes.h"
#include "lbx/IndexedImage.h"
#include "lbx/Palette.h"

namespace vh {

inline constexpr std::size_t kBitmapFileHeaderSize = 14;
inline constexpr std::size_t kBitmapInfoHeaderSize = 40;
inline constexpr std::size_t kBitmapHeadersSize = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;  // 54
inline constexpr std::size_t kOldBitmapInfoHeaderSize = 12;
inline constexpr std::size_t kBitmapColourSize = 4;  // blue, green, red, 0
inline constexpr std::size_t kStandardPixelOffset = kBitmapHeadersSize + kBitmapColourSize * kPaletteColours;  // 1078

// The values of the fixed header fields of the bitmaps this program reads and writes.
inline constexpr std::array<std::uint8_t, 2> kBitmapType = {'B', 'M'};
inline constexpr std::uint16_t kBitmapPlanes = 1;
inline constexpr std::uint16_t kBitmapBitCount = 8;
inline constexpr std::uint32_t kUncompressed = 0;
inline constexpr std::uint32_t kFullColourTable = 0;  // biClrUsed, biClrImportant: all 256 colours

// Offsets of the header fields used here.
namespace bmp {
inline constexpr std::size_t Type = 0;
inline constexpr std::size_t FileSize = 2;
inline constexpr std::size_t PixelOffset = 10;
inline constexpr std::size_t InfoSize = 14;
inline constexpr std::size_t Width = 18;
inline constexpr std::size_t Height = 22;
inline constexpr std::size_t Planes = 26;
inline constexpr std::size_t BitCount = 28;
inline constexpr std::size_t Compression = 30;
inline constexpr std::size_t ImageSize = 34;
inline constexpr std::size_t ColoursUsed = 46;
inline constexpr std::size_t ColoursImportant = 50;
}  // namespace bmp

// What the headers say, checked against the file: the colour table and every row lie inside it.
struct BitmapHeader {
  std::uint32_t infoSize = 0;
  int width = 0;
  int height = 0;        // number of rows, always positive
  bool topDown = false;  // rows stored top row first (biHeight negative)
  std::size_t colourTableOffset = 0;
  std::size_t coloursUsed = 0;  // entries in the colour table, 1 to 256
  std::size_t pixelOffset = 0;
  std::size_t rowLength = 0;  // width rounded up to a multiple of 4

  // Where the stored row holding picture row y (0 = top) begins.
  std::size_t RowOffset(int y) const;
};

// Row length of an 8-bit bitmap of this width.
inline std::size_t BitmapRowLength(int width) { return (static_cast<std::size_t>(width) + 3) & ~std::size_t{3}; }

// Throws OldBitmapError for a 12-byte information header, UnsupportedBitmapError
// for another bit depth than 8 or compressed pixels, BitmapError for anything
// else that is wrong (not "BM", sizes out of range, a table or rows past the end,
// rows that begin inside the headers or the colour table).
// Widths and heights are at most 32767, as game pictures need.
BitmapHeader ParseBitmapHeader(ByteView bitmap);

// For a bitmap of any bit depth that a picture reader other than ParseBitmapHeader
// decodes: throws BitmapError when its pixels are stored uncompressed and end
// past the end of the file (a reader would leave the missing rows as whatever
// memory held), or begin inside its headers. Compressed pixels are not checked.
void CheckBitmapIsWhole(ByteView bitmap);

// The colour table, 256 entries; entries the table does not hold are black.
GamePalette ReadBitmapColours(ByteView bitmap, const BitmapHeader& header);

// The pixels, top row first.
IndexedImage ReadBitmapPixels(ByteView bitmap, const BitmapHeader& header);

// Writes the colours as a bitmap colour table of 256 entries at offset.
void PutBitmapColours(MutableBytes bitmap, std::size_t offset, const GamePalette& colours);

// A bitmap of the standard form of the image with the colour table; the fill bytes of each row are 0.
Bytes EncodeBitmap(const IndexedImage& image, const GamePalette& colours);

}  // namespace vh
