// The sample's palette and the own palettes of its pictures.
#include "base/AtomicWrite.h"
#include "game/SampleGame.h"
#include "lbx/GamePicture.h"

namespace vh {
namespace {

// Colours 0 to 127 and 128 to 255 each hold 4 reds x 8 greens x 4 blues; the two
// halves use different levels, so no colour occurs twice ...
constexpr std::uint8_t kLevels4[2][4] = {{0, 21, 42, 63}, {2, 23, 44, 61}};
constexpr std::uint8_t kLevels8[2][8] = {{0, 9, 18, 27, 36, 45, 54, 63}, {4, 13, 22, 31, 40, 49, 58, 62}};
// ... except these, which repeat a colour of a lower index as the game's palette
// does. The portraits use the lower ones, so a colour mapping moves their pixels.
struct Repeat {
  std::size_t index, of;
};
constexpr Repeat kRepeats[] = {{120, 5}, {250, 128}, {251, 0}, {253, 77}};

// The tints of the large portraits' own ramps, one a race.
constexpr std::uint8_t kTints[kSampleRaceCount][3] = {
    {63, 40, 12}, {50, 30, 20}, {30, 30, 45}, {40, 55, 63}, {45, 40, 25}, {55, 45, 40}, {35, 50, 20},
    {40, 40, 40}, {63, 50, 10}, {50, 35, 60}, {25, 55, 35}, {45, 45, 55}, {20, 45, 60}};
constexpr std::size_t kShades = 16;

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
  for (const auto repeat : kRepeats) palette[repeat.index] = palette[repeat.of];
  return palette;
}

void WriteSamplePaletteFile(const std::filesystem::path& path) {
  WriteFileAtomic(path, EncodePalette(SamplePalette()));
}

OwnPalette SampleBackgroundPalette() {
  const auto palette = SamplePalette();
  OwnPalette own{kBackgroundFirst, {}};
  own.colours.assign(palette.begin() + kBackgroundFirst, palette.begin() + kBackgroundFirst + kBackgroundColours);
  return own;
}

OwnPalette SampleLargePicturePalette(int n) {
  // Eight ramps of sixteen shades: the race's tint, its neighbours' tints and a grey ramp.
  OwnPalette own{kWideFirstOwnColour, {}};
  for (std::size_t i = 0; i < kWideOwnColours; ++i) {
    const auto ramp = i / kShades;
    const auto shade = i % kShades + 1;
    const auto& tint = kTints[(static_cast<std::size_t>(n) + ramp * 5) % kSampleRaceCount];
    const auto level = [&](std::size_t c) {
      const auto value = ramp == 7 ? 63 : tint[c];
      return static_cast<std::uint8_t>(value * shade / kShades);
    };
    own.colours.push_back({1, level(0), level(1), level(2)});
  }
  return own;
}

}  // namespace vh
