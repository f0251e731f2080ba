/*
 * Builds images, a palette and whole bitmap files from digits or formulas, so that a test can work
 * out the bytes it expects. MakeBitmap does not check the form it is given, which also allows
 * bitmaps that a reader should refuse.
 */
#include "support/PictureFixtures.h"

#include <stdexcept>
#include <string>

#include "lbx/Bitmap.h"

namespace vh::test {

IndexedImage ImageFromGrid(std::initializer_list<std::string_view> rows) {
  // The first row sets the width, so there must be at least one. A shorter row later on makes at()
  // throw, and a longer one is cut.
  IndexedImage image(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
  int y = 0;
  for (const auto row : rows) {
    for (int x = 0; x < image.width; ++x) {
      // One digit gives one palette index, F being 15; stoi throws on a character that is no
      // hexadecimal digit.
      image.at(x, y) =
          static_cast<std::uint8_t>(std::stoi(std::string(1, row.at(static_cast<std::size_t>(x))), nullptr, 16));
    }
    ++y;
  }
  return image;
}

IndexedImage PatternImage(int width, int height, int seed) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // For example x = 2, y = 1 and seed 0 give 14 + 13 = 27.
    for (int x = 0; x < width; ++x) image.at(x, y) = static_cast<std::uint8_t>((7 * x + 13 * y + seed) & 0xFF);
  }
  return image;
}

RawPalette TestPalette() {
  RawPalette palette;
  for (std::size_t k = 0; k < palette.size(); ++k) {
    // Entry 70, for example, becomes 185, 6, 17 and 30; the mask 63 keeps the components in six
    // bits.
    palette[k] = {static_cast<std::uint8_t>(255 - k), static_cast<std::uint8_t>(k & 63),
                  static_cast<std::uint8_t>((k >> 2) & 63), static_cast<std::uint8_t>((5 * k) & 63)};
  }
  return palette;
}

Bytes MakeBitmap(const IndexedImage& image, const GamePalette& colours, const BitmapForm& form) {
  const std::size_t tableColours = form.coloursUsed == 0 ? 256 : form.coloursUsed;
  // The file header takes 14 bytes and the info header follows it directly.
  const std::size_t tableOffset = 14 + form.infoSize;
  const std::size_t pixelOffset = tableOffset + 4 * tableColours + form.gap;
  // Rounds the width up to a multiple of 4: 5 becomes 8, and 8 stays 8.
  const std::size_t rowLength = (static_cast<std::size_t>(image.width) + 3) & ~std::size_t{3};
  Bytes bitmap(pixelOffset + rowLength * static_cast<std::size_t>(image.height), 0);
  bitmap[0] = 'B';
  bitmap[1] = 'M';
  PutU32(bitmap, 2, static_cast<std::uint32_t>(bitmap.size()));
  PutU32(bitmap, 10, static_cast<std::uint32_t>(pixelOffset));
  PutU32(bitmap, 14, form.infoSize);
  if (form.infoSize == 12) {
    // The old form: 16-bit width, height, planes and bit count.
    PutU16(bitmap, 18, static_cast<std::uint16_t>(image.width));
    PutU16(bitmap, 20, static_cast<std::uint16_t>(image.height));
    PutU16(bitmap, 22, 1);
    PutU16(bitmap, 24, 8);
  } else {
    PutI32(bitmap, 18, image.width);
    // A negative height marks rows stored from the top down.
    PutI32(bitmap, 22, form.topDown ? -image.height : image.height);
    PutU16(bitmap, 26, 1);
    PutU16(bitmap, 28, form.bitCount);
    PutU32(bitmap, 30, form.compression);
    PutU32(bitmap, 34, static_cast<std::uint32_t>(rowLength * static_cast<std::size_t>(image.height)));
    PutU32(bitmap, 46, form.coloursUsed);
    // Whatever a longer header holds beyond its first 40 bytes (masks, colour space) plays no part.
    for (std::size_t i = 54; i < 14 + form.infoSize; ++i) bitmap[i] = static_cast<std::uint8_t>(0xC0 + i);
  }
  for (std::size_t k = 0; k < tableColours; ++k) {
    const auto& c = colours[k];
    const std::uint8_t entry[4] = {c.blue, c.green, c.red, c.reserved};
    PutBlock(bitmap, tableOffset + 4 * k, entry);
  }
  for (int y = 0; y < image.height; ++y) {
    // Without topDown the last row comes first: in an image of 10 rows, row 0 is stored as row 9.
    const auto stored = static_cast<std::size_t>(form.topDown ? y : image.height - 1 - y);
    const auto at = pixelOffset + stored * rowLength;
    PutBlock(bitmap, at, image.Row(y));
    for (auto i = static_cast<std::size_t>(image.width); i < rowLength; ++i) bitmap[at + i] = form.rowFill;
  }
  return bitmap;
}

}  // namespace vh::test
