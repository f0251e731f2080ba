// The sample's palette and the own palettes of its pictures.
#include "game/SampleGame.h"
#include "lbx/GamePicture.h"
#include "shell/Files.h"

namespace vh {
namespace {

// Colours 0 to 127 and 128 to 255 each hold 4 reds x 8 greens x 4 blues; the two
// halves use different levels, so no colour occurs twice.
constexpr std::uint8_t kLevels4[2][4] = {{0, 21, 42, 63}, {2, 23, 44, 61}};
constexpr std::uint8_t kLevels8[2][8] = {{0, 9, 18, 27, 36, 45, 54, 63}, {4, 13, 22, 31, 40, 49, 58, 62}};

// Colours of the races screen background that its own palette holds.
constexpr std::uint16_t kBackgroundFirst = 0;
constexpr std::size_t kBackgroundColours = 224;

}  // namespace

RawPalette SamplePalette() {
  RawPalette palette;
  for (std::size_t k = 0; k < kPaletteColours; ++k) {
    const auto half = k / 128;
    const auto j = k % 128;
    palette[k] = {1, kLevels4[half][(j >> 5) & 3], kLevels8[half][(j >> 2) & 7], kLevels4[half][j & 3]};
  }
  return palette;
}

void WriteSamplePaletteFile(const std::filesystem::path& path) { WriteFileAtomic(path, EncodePalette(SamplePalette())); }

OwnPalette SampleBackgroundPalette() {
  const auto palette = SamplePalette();
  OwnPalette own{kBackgroundFirst, {}};
  own.colours.assign(palette.begin() + kBackgroundFirst, palette.begin() + kBackgroundFirst + kBackgroundColours);
  return own;
}

OwnPalette SampleLargePicturePalette(int) {
  const auto palette = SamplePalette();
  return {kWideFirstOwnColour, std::vector<RawColour>(palette.begin(), palette.begin() + kWideOwnColours)};
}

}  // namespace vh
