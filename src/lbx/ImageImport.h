// Any picture a player has (PNG, JPEG, a bitmap of another size or depth) made
// into a race picture: fitted to the game's size and mapped to the game palette.
// The decoding is done by the caller; these work on plain RGB pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "lbx/IndexedImage.h"
#include "lbx/Palette.h"

namespace vh {

// 8-bit red, green, blue per pixel, rows top row first, no padding.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 * width * height bytes

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), rgb(3 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}
  std::uint8_t* at(int x, int y) { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
  const std::uint8_t* at(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
};

enum class FitMode {
  Fit,   // the whole image, scaled to fit, centred on a border of the game's black
  Fill,  // the image scaled to cover the whole picture, centred, the overflow cut off
};

// Scales the image to exactly width x height as the mode says. Throws
// std::invalid_argument for an empty image or size.
RgbImage FitImage(const RgbImage& image, int width, int height, FitMode mode);

// The palette index of the game's black: the colour nearest to black within the limit.
std::uint8_t GameBlack(const GamePalette& palette, std::uint8_t limit);

// Each pixel as the index of its nearest game colour (the rules of NearestColour)
// within the limit; with dither, the error of each pixel is spread over its
// neighbours (Floyd-Steinberg).
IndexedImage MapImageToPalette(const RgbImage& image, const GamePalette& palette, std::uint8_t limit, bool dither);

// The whole import: fitted to the size, mapped; the border of Fit mode is the game's black.
IndexedImage ImportImage(const RgbImage& image, int width, int height, FitMode mode, const GamePalette& palette,
                         std::uint8_t limit, bool dither);

// The largest picture the importer takes: a few times a large photograph, well
// below what decoding it into memory can bear.
inline constexpr std::int64_t kMaxImportPixels = 50'000'000;

// The two race pictures: their size in the game and the highest colour they may use.
struct RacePictureSize {
  int width;
  int height;
  std::uint8_t limit;
};
inline constexpr RacePictureSize kSmallRacePicture{76, 88, 255};
inline constexpr RacePictureSize kLargeRacePicture{290, 322, 127};

// The imported picture as an 8-bit bitmap in the game palette, ready for the race file.
Bytes ImportedPictureBitmap(const RgbImage& image, RacePictureSize size, FitMode mode, const GamePalette& palette,
                            bool dither);

}  // namespace vh
