// Checks shared by the picture targets.
#pragma once

#include "FuzzSupport.h"
#include "lbx/Bitmap.h"
#include "lbx/GamePicture.h"

namespace vh::fuzz {

// The pixels as the race export stores them: above width 100, values below 128 raised by 128.
inline IndexedImage AsExported(IndexedImage image) {
  if (image.width > kWidePictureWidth) {
    for (auto& pixel : image.pixels) {
      if (pixel < kWideFirstOwnColour) pixel = static_cast<std::uint8_t>(pixel + kWideFirstOwnColour);
    }
  }
  return image;
}

// A bitmap in the standard form of exactly these pixels: 40-byte header, 256
// colours ending at 1078, rows bottom first, each padded with zeros.
inline void CheckStandardBitmap(ByteView bitmap, const IndexedImage& image) {
  const auto header = ParseBitmapHeader(bitmap);
  VH_FUZZ_CHECK(header.width == image.width && header.height == image.height && !header.topDown);
  VH_FUZZ_CHECK(header.infoSize == kBitmapInfoHeaderSize && header.pixelOffset == kStandardPixelOffset);
  VH_FUZZ_CHECK(bitmap.size() == kStandardPixelOffset + header.rowLength * static_cast<std::size_t>(image.height));
  VH_FUZZ_CHECK(GetU32(bitmap, bmp::FileSize) == bitmap.size());
  VH_FUZZ_CHECK(ReadBitmapPixels(bitmap, header) == image);
}

// A game picture as EncodePicture writes it, of exactly these pixels.
inline void CheckPicture(ByteView picture, const IndexedImage& image) {
  const auto header = ParsePictureHeader(picture);
  VH_FUZZ_CHECK(header.width == image.width && header.height == image.height);
  const auto frames =
      (static_cast<std::size_t>(image.width) + kLineHeaderSize) * static_cast<std::size_t>(image.height);
  VH_FUZZ_CHECK(picture.size() == header.frameOffset + frames + 4);
  VH_FUZZ_CHECK(GetU32(picture, picture::FrameSize) == frames + 8);
  VH_FUZZ_CHECK(GetU16(picture, picture.size() - 4) == 0 && GetU16(picture, picture.size() - 2) == kEndMark);
  VH_FUZZ_CHECK(ReadPicturePixels(picture, header) == image);
}

}  // namespace vh::fuzz
