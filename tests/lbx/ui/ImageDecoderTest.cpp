// Pictures cut short or damaged are refused, naming the file, rather than decoded
// with rows of whatever memory held; a picture too large for the importer says so.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string>

#include "base/Files.h"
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
