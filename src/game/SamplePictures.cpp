// The sample's pictures, drawn by code: a portrait per race whose colours,
// head, eyes, markings and background differ from race to race, the races
// screen background and small filler pictures for the other records.
#include "game/SamplePictures.h"

#include <algorithm>
#include <cmath>

#include "game/SampleGame.h"
#include "lbx/Palette.h"

namespace vh {
namespace {

enum Ink : std::uint8_t { Backdrop, BackdropLight, Skin, SkinShade, Eye, Pupil, Marking, Outline, kInkCount };

// A colour from hue (degrees), saturation and value (0 to 1).
BitmapColour Hsv(double hue, double saturation, double value) {
  hue = std::fmod(hue + 360.0, 360.0) / 60.0;
  const double c = value * saturation;
  const double x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  const double m = value - c;
  auto byte = [m](double v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
  return {byte(b), byte(g), byte(r), 0};
}

std::array<BitmapColour, kInkCount> RaceInks(int n) {
  const double hue = n * 360.0 / kSampleRaceCount;
  return {Hsv(hue + 180, 0.5, 0.25), Hsv(hue + 180, 0.4, 0.45), Hsv(hue, 0.7, 0.85),      Hsv(hue, 0.7, 0.5),
          Hsv(60, 0.25, 1.0),        Hsv(0, 0, 0.05),           Hsv(hue + 60, 0.8, 0.95), Hsv(hue, 0.8, 0.2)};
}

// Each ink as the nearest of the given colours, plus first.
std::array<std::uint8_t, kInkCount> InkIndexes(const std::array<BitmapColour, kInkCount>& inks,
                                               const GamePalette& colours, std::uint8_t limit, int first) {
  std::array<std::uint8_t, kInkCount> indexes{};
  for (std::size_t i = 0; i < kInkCount; ++i) {
    indexes[i] = static_cast<std::uint8_t>(first + NearestColour(colours, inks[i], limit));
  }
  return indexes;
}

// (x, y) inside the ellipse of centre (cx, cy) and radii (rx, ry), all in fractions of the picture; 1 on the rim.
double Ellipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx;
  const double dy = (y - cy) / ry;
  return dx * dx + dy * dy;
}

Ink PortraitInk(int n, double x, double y, int px, int py, int scale) {
  const double headX = 0.28 + 0.03 * (n % 4);
  const double headY = 0.26 + 0.025 * (n % 3);
  const double head = Ellipse(x, y, 0.5, 0.45, headX, headY);
  const int eyes = 1 + n % 3;
  if (head < 1.0) {
    for (int e = 0; e < eyes; ++e) {
      const double eyeX = 0.5 + (e - (eyes - 1) / 2.0) * 0.16;
      const double eye = Ellipse(x, y, eyeX, 0.42, 0.055, 0.04 + 0.01 * (n % 2));
      if (eye < 0.3) return Pupil;
      if (eye < 1.0) return Eye;
    }
    if (head > 0.85) return Outline;
    switch (n % 4) {
      case 1:  // stripes across the brow
        if (y < 0.38 && (py / (2 * scale)) % 2 == 0) return Marking;
        break;
      case 2:  // spots
        if (((px / (3 * scale)) + (py / (3 * scale))) % 5 == 0 && y > 0.5) return Marking;
        break;
      case 3:  // a crest down the middle
        if (std::fabs(x - 0.5) < 0.03 && y < 0.4) return Marking;
        break;
      default:
        break;
    }
    return x > 0.5 + 0.15 * (n % 2) ? SkinShade : Skin;
  }
  // Horns or antennae above the head for some races.
  if (n % 3 == 0 && y < 0.3) {
    for (const double side : {-1.0, 1.0}) {
      const double tipX = 0.5 + side * (0.12 + 0.02 * (n % 5));
      if (std::fabs(x - tipX - side * (0.3 - y) * 0.4) < 0.02) return Marking;
    }
  }
  if (Ellipse(x, y, 0.5, 1.08, 0.46, 0.34) < 1.0) return SkinShade;
  // Backdrop: diagonal bands for even races, rings for odd ones.
  const int period = (5 + n % 4) * scale;
  const int band = n % 2 == 0 ? (px + py) / period
                              : static_cast<int>(std::sqrt((x - 0.5) * (x - 0.5) + (y - 0.45) * (y - 0.45)) * 40) / 2;
  return band % 2 == 0 ? Backdrop : BackdropLight;
}

IndexedImage Portrait(int n, int width, int height, const std::array<std::uint8_t, kInkCount>& indexes) {
  IndexedImage image(width, height);
  const int scale = std::max(1, width / 76);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const double x = (px + 0.5) / width;
      const double y = (py + 0.5) / height;
      image.at(px, py) = indexes[PortraitInk(n, x, y, px, py, scale)];
    }
  }
  return image;
}

GamePalette AsGamePalette(const std::vector<RawColour>& colours) {
  GamePalette palette{};
  for (std::size_t i = 0; i < colours.size() && i < palette.size(); ++i) palette[i] = ToBitmapColour(colours[i]);
  return palette;
}

}  // namespace

IndexedImage SampleSmallPicture(int n) {
  const auto palette = ToGamePalette(SamplePalette());
  return Portrait(n, 76, 88, InkIndexes(RaceInks(n), palette, 255, 0));
}

IndexedImage SampleLargePicture(int n) {
  const auto own = SampleLargePicturePalette(n);
  const auto limit = static_cast<std::uint8_t>(own.colours.size() - 1);
  return Portrait(n, 290, 322, InkIndexes(RaceInks(n), AsGamePalette(own.colours), limit, own.first));
}

IndexedImage SampleBackground() {
  const auto own = SampleBackgroundPalette();
  IndexedImage image(640, 480);
  // A starfield over a gradient of the background's own colours.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto star = (static_cast<unsigned>(x) * 7919u + static_cast<unsigned>(y) * 104729u) % 509u == 0;
      const auto shade = static_cast<std::size_t>(y * 4 / image.height);  // dark blues, deeper down
      image.at(x, y) = static_cast<std::uint8_t>(own.first + (star ? own.colours.size() - 1 : 1 + shade));
    }
  }
  return image;
}

IndexedImage SampleFillerPicture(int seed, int width, int height) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.at(x, y) = static_cast<std::uint8_t>((seed * 37 + (x / 4) * 11 + (y / 4) * 5 + ((x ^ y) & 3)) & 0xFF);
    }
  }
  return image;
}

}  // namespace vh
