// Pictures cut short or damaged are refused, naming the file, rather than decoded
// with rows of whatever memory held; a picture too large for the importer says so.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/PathText.h"
#include "lbx/ImageImport.h"
#include "lbx/ui/ImageDecoder.h"
#include "support/TempDir.h"

namespace vh::ui {
namespace {

Bytes Encoded(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return Bytes(data.begin(), data.end());
}

QImage Photo(QImage::Format format) {
  QImage image(290, 322, QImage::Format_RGB888);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  }
  return image.convertToFormat(format);
}

struct CutPicture {
  const char* name;
  const char* format;
  QImage::Format pixels;
};

class ImageDecoderTest : public testing::TestWithParam<CutPicture> {
 protected:
  test::TempDir dir;
};

TEST_P(ImageDecoderTest, APictureCutShortIsRefusedAndAWholeOneDecodes) {
  const auto whole = Encoded(Photo(GetParam().pixels), GetParam().format);
  const auto image = DecodeImageFile(dir.Write("whole", whole));
  EXPECT_EQ(image.width, 290);
  EXPECT_EQ(image.height, 322);
  const auto cut =
      dir.Write("cut", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)));
  try {
    DecodeImageFile(cut);
    ADD_FAILURE() << "accepted";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), cut);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageDecoderTest,
                         testing::Values(CutPicture{"Bitmap8Bit", "BMP", QImage::Format_Indexed8},
                                         CutPicture{"Bitmap24Bit", "BMP", QImage::Format_RGB888},
                                         CutPicture{"Jpeg", "JPG", QImage::Format_RGB888},
                                         CutPicture{"Png", "PNG", QImage::Format_RGB888}),
                         [](const testing::TestParamInfo<CutPicture>& info) { return std::string(info.param.name); });

// The CRC-32 of PNG chunks.
std::uint32_t Crc32(ByteView bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const auto byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A GIF of the given pixels (palette indexes; colour i of the palette is (i, 255 - i, i / 2)), its
// LZW data made of literal codes only, a clear code every 200 of them, so the code width stays 9 bits.
Bytes EncodeGif(int width, int height, const std::vector<std::uint8_t>& pixels) {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
  const auto u16 = [&](int value) {
    gif.push_back(static_cast<std::uint8_t>(value & 0xFF));
    gif.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  u16(width);
  u16(height);
  gif.insert(gif.end(), {0xF7, 0, 0});  // a global table of 256 colours
  for (int i = 0; i < 256; ++i) {
    gif.insert(gif.end(),
               {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i / 2)});
  }
  gif.push_back(0x2C);  // the image descriptor
  u16(0);
  u16(0);
  u16(width);
  u16(height);
  gif.push_back(0);
  constexpr int kMinimumCodeSize = 8, kClear = 256, kEnd = 257, kWidth = 9;
  gif.push_back(kMinimumCodeSize);
  Bytes data;
  std::uint32_t bits = 0;
  int count = 0;
  const auto code = [&](int value) {
    bits |= static_cast<std::uint32_t>(value) << count;
    for (count += kWidth; count >= 8; count -= 8, bits >>= 8) data.push_back(static_cast<std::uint8_t>(bits));
  };
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (i % 200 == 0) code(kClear);
    code(pixels[i]);
  }
  code(kEnd);
  if (count > 0) data.push_back(static_cast<std::uint8_t>(bits));
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const auto size = std::min<std::size_t>(255, data.size() - at);
    gif.push_back(static_cast<std::uint8_t>(size));
    gif.insert(gif.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  gif.push_back(0);     // the end of the image's data
  gif.push_back(0x3B);  // the end of the file
  return gif;
}

// Qt's GIF reader shows the part of a picture that a file cut short holds, without a word: such a GIF is refused.
TEST(ImageDecoderGifTest, AGifCutShortIsRefusedAndAWholeOneDecodes) {
  constexpr int kWidth = 76, kHeight = 88;
  std::vector<std::uint8_t> pixels(kWidth * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
  const auto whole = EncodeGif(kWidth, kHeight, pixels);
  test::TempDir dir;
  const auto image = DecodeImageFile(dir.Write("whole.gif", whole));
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  for (int y = 0; y < kHeight; y += 11) {
    const auto p = pixels[static_cast<std::size_t>(y * kWidth + 5)];
    const auto* rgb = image.at(5, y);
    EXPECT_EQ((std::array<int, 3>{rgb[0], rgb[1], rgb[2]}), (std::array<int, 3>{p, 255 - p, p / 2})) << y;
  }
  for (const std::size_t kept : {whole.size() / 4, whole.size() / 2, whole.size() - 10}) {
    const auto cut = dir.Write("cut.gif", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)));
    try {
      DecodeImageFile(cut);
      ADD_FAILURE() << kept << " of " << whole.size() << " bytes accepted";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), cut);
    }
  }
}

TEST(ImageDecoderSizeTest, APictureLargerThanTheImporterTakesSaysSoAndTheLimit) {
  // A small PNG whose header says 10000 x 10000: the size is refused before any pixel is decoded.
  auto png = Encoded(Photo(QImage::Format_RGB888), "PNG");
  constexpr std::size_t kWidth = 16, kHeight = 20, kHeaderChunk = 12, kHeaderEnd = 29;
  PutBigEndian(png, kWidth, 10000);
  PutBigEndian(png, kHeight, 10000);
  PutBigEndian(png, kHeaderEnd, Crc32(ByteView(png).subspan(kHeaderChunk, kHeaderEnd - kHeaderChunk)));
  test::TempDir dir;
  const auto path = dir.Write("huge.png", png);
  try {
    DecodeImageFile(path);
    ADD_FAILURE() << "accepted";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), Quoted(path) +
                                             ": is a picture of 10000 x 10000 pixels, larger than the "
                                             "importer takes (at most 50 million pixels)");
  }
}

}  // namespace
}  // namespace vh::ui
