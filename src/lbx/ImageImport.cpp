/*
 * Turns an RGB picture into a paletted one of a fixed size. FitImage scales and centres the
 * source, MapImageToPalette exchanges each RGB pixel for a palette index, and ImportImage runs the
 * two in that order and then paints the border. Scaling and border painting both ask Place for the
 * geometry, so they agree on which pixels belong to the image. ImportedPictureBitmap hands the
 * result to the bitmap encoder. Nothing is kept between calls.
 */
#include "lbx/ImageImport.h"

#include "lbx/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace vh {
namespace {

// A separable resampler with a triangle filter widened by the scale when shrinking,
// so that shrinking averages every source pixel and enlarging interpolates.
struct Tap {
  int index;
  float weight;
};

// Gives for each target pixel along one axis the source pixels it draws on and their shares. A
// target centre is carried back into source coordinates, and the triangle falls to 0 at support
// pixels from there. With 4 source pixels, 2 target pixels, scale 0.5 and offset 0, support is 2
// and target 0 has centre 0.5, so sources -1 to 2 weigh 0.25, 0.75, 0.75 and 0.25.
std::vector<std::vector<Tap>> Taps(int sourceSize, int targetSize, double scale, double offset) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetSize));
  const double support = std::max(1.0, 1.0 / scale);
  for (int t = 0; t < targetSize; ++t) {
    const double centre = (t + 0.5 - offset) / scale - 0.5;
    const int first = static_cast<int>(std::floor(centre - support));
    const int last = static_cast<int>(std::ceil(centre + support));
    double total = 0;
    auto& row = taps[static_cast<std::size_t>(t)];
    for (int s = first; s <= last; ++s) {
      const double w = 1.0 - std::abs(s - centre) / support;
      if (w <= 0) continue;
      // A position outside the source repeats the edge pixel, so one index can occur more than
      // once in a row of taps.
      row.push_back({std::clamp(s, 0, sourceSize - 1), static_cast<float>(w)});
      total += w;
    }
    // Makes the weights sum to 1, so that a flat colour keeps its brightness. The total is above
    // 0, because some whole position lies within half a pixel of the centre and support is at
    // least 1.
    for (auto& tap : row) tap.weight = static_cast<float>(tap.weight / total);
  }
  return taps;
}

// Where the scaled image lies on the picture.
struct Placement {
  double scale, x0, y0, right, bottom;
  // Pixels whose centre lies on the scaled image take its colours; the others are border.
  bool Covers(int x, int y) const { return x + 0.5 >= x0 && x + 0.5 <= right && y + 0.5 >= y0 && y + 0.5 <= bottom; }
};

// Refuses empty sizes first, since the scale divides by the image's sides. A 200 x 100 image
// fitted to 76 x 88 has the ratios 0.38 and 0.88: Fit takes 0.38 and covers rows 25 to 62, while
// Fill takes 0.88 and gets x0 = -50, which cuts 50 pixels off either side.
Placement Place(const RgbImage& image, int width, int height, FitMode mode) {
  if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) {
    throw std::invalid_argument("an image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                                " pixels cannot be fitted to " + std::to_string(width) + " x " +
                                std::to_string(height));
  }
  const double sx = static_cast<double>(width) / image.width;
  const double sy = static_cast<double>(height) / image.height;
  const double scale = mode == FitMode::Fit ? std::min(sx, sy) : std::max(sx, sy);
  const double x0 = (width - image.width * scale) / 2;
  const double y0 = (height - image.height * scale) / 2;
  return {scale, x0, y0, x0 + image.width * scale, y0 + image.height * scale};
}

// The members are filled in the order blue, green, red, so swapping arguments here would swap
// colours without a compile error.
BitmapColour AsColour(int red, int green, int blue) {
  return {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(red), 0};
}

}  // namespace

RgbImage FitImage(const RgbImage& image, int width, int height, FitMode mode) {
  const auto place = Place(image, width, height, mode);
  const auto columns = Taps(image.width, width, place.scale, place.x0);
  const auto rows = Taps(image.height, height, place.scale, place.y0);
  RgbImage out(width, height);  // black where the image does not cover it
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!place.Covers(x, y)) continue;
      auto* pixel = out.at(x, y);
      float sum[3] = {0, 0, 0};
      for (const auto& row : rows[static_cast<std::size_t>(y)]) {
        for (const auto& column : columns[static_cast<std::size_t>(x)]) {
          const auto* source = image.at(column.index, row.index);
          // The filter is separable: the weight of a source pixel is the product of its row and
          // column shares, and these products again sum to 1.
          const float w = row.weight * column.weight;
          for (int c = 0; c < 3; ++c) sum[c] += w * source[c];
        }
      }
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
    }
  }
  return out;
}

std::uint8_t GameBlack(const GamePalette& palette, std::uint8_t limit) {
  return NearestColour(palette, AsColour(0, 0, 0), limit);
}

IndexedImage MapImageToPalette(const RgbImage& image, const GamePalette& palette, std::uint8_t limit, bool dither) {
  IndexedImage out(image.width, image.height);
  if (!dither) {
    // Pictures hold few distinct colours: match each once.
    std::unordered_map<std::uint32_t, std::uint8_t> matched;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const auto* p = image.at(x, y);
        // One byte a channel, so different colours never share a key: 1, 2, 3 becomes 0x010203.
        const std::uint32_t key = (p[0] << 16) | (p[1] << 8) | p[2];
        auto [it, added] = matched.try_emplace(key, 0);
        if (added) it->second = NearestColour(palette, AsColour(p[0], p[1], p[2]), limit);
        out.at(x, y) = it->second;
      }
    }
    return out;
  }
  // Floyd-Steinberg: 7/16 right, 3/16 below left, 5/16 below, 1/16 below right.
  std::vector<float> work(image.rgb.begin(), image.rgb.end());
  const auto at = [&](int x, int y) { return &work[3 * (static_cast<std::size_t>(y) * image.width + x)]; };
  const auto spread = [&](int x, int y, const float error[3], float share) {
    // Shares that would fall outside the picture are dropped. No test for y below 0 is needed, as
    // errors go only to the same row or the next one.
    if (x < 0 || x >= image.width || y >= image.height) return;
    auto* p = at(x, y);
    for (int c = 0; c < 3; ++c) p[c] += error[c] * share;
  };
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      auto* p = at(x, y);
      int wanted[3];
      // Only the colour to be matched is rounded and clamped. The working value stays as it is, so
      // the error below also carries what lay outside 0 to 255.
      for (int c = 0; c < 3; ++c) wanted[c] = static_cast<int>(std::clamp(std::lround(p[c]), 0L, 255L));
      const auto index = NearestColour(palette, AsColour(wanted[0], wanted[1], wanted[2]), limit);
      out.at(x, y) = index;
      const auto& chosen = palette[index];
      const float error[3] = {p[0] - chosen.red, p[1] - chosen.green, p[2] - chosen.blue};
      // The neighbours served here come later in the scan, so the loops must run from left to
      // right and top to bottom. An error of 16 gives 7, 3, 5 and 1, which passes it on in full.
      spread(x + 1, y, error, 7.0f / 16);
      spread(x - 1, y + 1, error, 3.0f / 16);
      spread(x, y + 1, error, 5.0f / 16);
      spread(x + 1, y + 1, error, 1.0f / 16);
    }
  }
  return out;
}

IndexedImage ImportImage(const RgbImage& image, int width, int height, FitMode mode, const GamePalette& palette,
                         std::uint8_t limit, bool dither) {
  auto fitted = FitImage(image, width, height, mode);
  auto mapped = MapImageToPalette(fitted, palette, limit, dither);
  // The border is the game's own black, also where dithering spread an error onto it.
  const auto place = Place(image, width, height, mode);
  const auto black = GameBlack(palette, limit);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // In Fill mode the scaled image reaches over every pixel centre, so this changes nothing
      // there.
      if (!place.Covers(x, y)) mapped.at(x, y) = black;
    }
  }
  return mapped;
}

// The size brings its own colour limit: the large picture stays within 0 to 127, the colours that
// a wide race picture carries as its own palette. The encoder gets the same palette as the
// mapping, so the indexes keep their meaning.
Bytes ImportedPictureBitmap(const RgbImage& image, RacePictureSize size, FitMode mode, const GamePalette& palette,
                            bool dither) {
  return EncodeBitmap(ImportImage(image, size.width, size.height, mode, palette, size.limit, dither), palette);
}

}  // namespace vh
