/*
 * Checks, reads and writes 8-bit Windows bitmaps. ParseBitmapHeader comes first: it tests every
 * offset and size against the file, and the BitmapHeader it returns tells ReadBitmapColours and
 * ReadBitmapPixels where to read, so they must be given the same bytes. EncodeBitmap goes the
 * other way, from an image and a palette to a complete file. CheckBitmapIsWhole stands apart and
 * works out the extent of the rows itself, because it also takes bit depths the parser refuses.
 */
#include "lbx/Bitmap.h"

#include <algorithm>
#include <limits>
#include <string>

#include "lbx/FormatErrors.h"

namespace vh {
namespace {

// The largest signed 16-bit number, since game pictures store their sides as signed 16-bit values.
constexpr int kMaxSide = std::numeric_limits<std::int16_t>::max();

// end is the offset just past the last byte needed, so an end equal to the file size passes. It is
// 64 bits wide so that sums of 32-bit header fields do not wrap round before the comparison.
void Need(ByteView bitmap, std::uint64_t end, const std::string& what) {
  if (end > bitmap.size()) {
    throw BitmapError(what + " ends at " + Str(static_cast<std::int64_t>(end)) + ", past the end of the file at " +
                      Str(static_cast<std::int64_t>(bitmap.size())));
  }
}

}  // namespace

// With height 3 and bottom-up rows, picture row 0 is stored row 2; at width 5 a row takes 8 bytes,
// so it begins at pixelOffset + 16.
std::size_t BitmapHeader::RowOffset(int y) const {
  const auto stored = static_cast<std::size_t>(topDown ? y : height - 1 - y);
  return pixelOffset + stored * rowLength;
}

BitmapHeader ParseBitmapHeader(ByteView bitmap) {
  // These 18 bytes reach just past the header's size field. The rest is asked for once that size
  // is known.
  Need(bitmap, bmp::InfoSize + 4, "the file header");
  if (bitmap[bmp::Type] != kBitmapType[0] || bitmap[bmp::Type + 1] != kBitmapType[1]) {
    throw BitmapError("the file does not begin with \"BM\"");
  }
  BitmapHeader header;
  header.infoSize = GetU32(bitmap, bmp::InfoSize);
  // Tested before the general minimum, because 12 is also below 40 and would otherwise be reported
  // as a plain BitmapError.
  if (header.infoSize == kOldBitmapInfoHeaderSize)
    throw OldBitmapError("the information header has the old size of 12 bytes");
  if (header.infoSize < kBitmapInfoHeaderSize) {
    throw BitmapError("the information header of " + Str(header.infoSize) + " bytes is shorter than 40");
  }
  Need(bitmap, kBitmapFileHeaderSize + std::uint64_t{header.infoSize}, "the information header");

  const std::int64_t width = GetI32(bitmap, bmp::Width);
  const std::int64_t height = GetI32(bitmap, bmp::Height);
  // Both signs of the height are bounded here, so turning a negative one positive below gives at
  // most 32767.
  if (width < 1 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) {
    throw BitmapError("the size " + Str(width) + " x " + Str(height) + " is outside 1 to 32767 pixels a side");
  }
  const auto bitCount = GetU16(bitmap, bmp::BitCount);
  if (bitCount != kBitmapBitCount) {
    throw UnsupportedBitmapError("it has " + Str(bitCount) + " bits per pixel, not 8 (256 colours)");
  }
  const auto compression = GetU32(bitmap, bmp::Compression);
  if (compression != kUncompressed) {
    throw UnsupportedBitmapError("its pixels are compressed (compression " + Str(compression) + ")");
  }
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height < 0 ? -height : height);
  header.topDown = height < 0;
  header.rowLength = BitmapRowLength(header.width);

  const auto used = GetU32(bitmap, bmp::ColoursUsed);
  // Refusing more than 256 entries here also keeps ReadBitmapColours inside its fixed array.
  if (used > kPaletteColours) throw BitmapError("the colour table holds " + Str(used) + " colours, more than 256");
  header.coloursUsed = used == kFullColourTable ? kPaletteColours : used;
  header.colourTableOffset = kBitmapFileHeaderSize + header.infoSize;
  // A 40-byte header with 16 colours gives 54 + 64 = 118, the lowest offset at which the rows may
  // begin. A gap after the table is accepted.
  const auto tableEnd = header.colourTableOffset + kBitmapColourSize * std::uint64_t{header.coloursUsed};
  Need(bitmap, tableEnd, "the colour table");

  header.pixelOffset = GetU32(bitmap, bmp::PixelOffset);
  if (header.pixelOffset < tableEnd) {
    throw BitmapError("the pixel rows at " + Str(static_cast<std::int64_t>(header.pixelOffset)) +
                      " begin inside the headers and colour table, which end at " +
                      Str(static_cast<std::int64_t>(tableEnd)));
  }
  Need(bitmap, std::uint64_t{header.pixelOffset} + std::uint64_t{header.rowLength} * std::uint64_t(header.height),
       "the pixel rows from " + Str(static_cast<std::int64_t>(header.pixelOffset)));
  return header;
}

void CheckBitmapIsWhole(ByteView bitmap) {
  Need(bitmap, bmp::InfoSize + 4, "the file header");
  const auto infoSize = GetU32(bitmap, bmp::InfoSize);
  if (infoSize < kBitmapInfoHeaderSize) return;  // the old form: its fields lie elsewhere
  // Only the first 40 bytes of the information header are asked for, whatever its stated size, as
  // the fields read below all lie there.
  Need(bitmap, kBitmapHeadersSize, "the information header");
  constexpr std::uint32_t kBitFields = 3, kAlphaBitFields = 6;  // uncompressed pixels with colour masks
  const auto compression = GetU32(bitmap, bmp::Compression);
  if (compression != kUncompressed && compression != kBitFields && compression != kAlphaBitFields) return;
  const std::int64_t width = GetI32(bitmap, bmp::Width);
  const std::int64_t height = GetI32(bitmap, bmp::Height);
  const std::uint64_t bits = GetU16(bitmap, bmp::BitCount);
  // Rounds the row's bits up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31)
  // / 32 = 8 words, 32 bytes.
  const std::uint64_t rowLength = (static_cast<std::uint64_t>(width < 0 ? -width : width) * bits + 31) / 32 * 4;
  const std::uint64_t pixelOffset = GetU32(bitmap, bmp::PixelOffset);
  if (pixelOffset < kBitmapFileHeaderSize + std::uint64_t{infoSize}) {
    throw BitmapError("the pixel rows at " + Str(static_cast<std::int64_t>(pixelOffset)) + " begin inside the headers");
  }
  Need(bitmap, pixelOffset + rowLength * static_cast<std::uint64_t>(height < 0 ? -height : height),
       "the pixel rows from " + Str(static_cast<std::int64_t>(pixelOffset)));
}

GamePalette ReadBitmapColours(ByteView bitmap, const BitmapHeader& header) {
  GamePalette colours{};
  for (std::size_t i = 0; i < header.coloursUsed; ++i) {
    const auto offset = header.colourTableOffset + kBitmapColourSize * i;
    CheckRange(bitmap.size(), offset, kBitmapColourSize);
    // The bytes are passed in stored order, so this relies on the colour's members being declared
    // as blue, green, red, reserved.
    colours[i] = {bitmap[offset], bitmap[offset + 1], bitmap[offset + 2], bitmap[offset + 3]};
  }
  return colours;
}

IndexedImage ReadBitmapPixels(ByteView bitmap, const BitmapHeader& header) {
  IndexedImage image(header.width, header.height);
  // The number of bytes copied comes from the image's row, so the fill bytes of the stored row are
  // left behind.
  for (int y = 0; y < header.height; ++y) GetBlock(bitmap, header.RowOffset(y), image.Row(y));
  return image;
}

void PutBitmapColours(MutableBytes bitmap, std::size_t offset, const GamePalette& colours) {
  for (std::size_t k = 0; k < kPaletteColours; ++k) {
    const auto& c = colours[k];
    const std::array<std::uint8_t, kBitmapColourSize> entry = {c.blue, c.green, c.red, c.reserved};
    PutBlock(bitmap, offset + kBitmapColourSize * k, entry);
  }
}

Bytes EncodeBitmap(const IndexedImage& image, const GamePalette& colours) {
  const auto rowLength = BitmapRowLength(image.width);
  const auto pixelBytes = rowLength * static_cast<std::size_t>(image.height);
  // Fields not put below, ColoursUsed among them, and the fill bytes keep the buffer's initial
  // zeros. A 5 x 3 image takes 1078 + 3 * 8 = 1102 bytes.
  Bytes bitmap(kStandardPixelOffset + pixelBytes);
  PutBlock(bitmap, bmp::Type, kBitmapType);
  PutU32(bitmap, bmp::FileSize, static_cast<std::uint32_t>(bitmap.size()));
  PutU32(bitmap, bmp::PixelOffset, static_cast<std::uint32_t>(kStandardPixelOffset));
  PutU32(bitmap, bmp::InfoSize, static_cast<std::uint32_t>(kBitmapInfoHeaderSize));
  PutI32(bitmap, bmp::Width, image.width);
  PutI32(bitmap, bmp::Height, image.height);
  PutU16(bitmap, bmp::Planes, kBitmapPlanes);
  PutU16(bitmap, bmp::BitCount, kBitmapBitCount);
  PutU32(bitmap, bmp::Compression, kUncompressed);
  PutU32(bitmap, bmp::ImageSize, static_cast<std::uint32_t>(pixelBytes));
  PutBitmapColours(bitmap, kBitmapHeadersSize, colours);
  // Bottom row first.
  for (int y = 0; y < image.height; ++y) {
    // In that 5 x 3 image, row 0 goes to 1078 + 2 * 8 = 1094 and row 2 to 1078.
    PutBlock(bitmap, kStandardPixelOffset + static_cast<std::size_t>(image.height - 1 - y) * rowLength, image.Row(y));
  }
  return bitmap;
}

}  // namespace vh
