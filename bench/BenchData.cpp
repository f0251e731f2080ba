/*
 * Builds benchmark inputs by arithmetic on a small integer, so equal arguments give equal races
 * and colour tables. A race is filled field by field, and a text setter that returns false ends
 * the build with std::runtime_error. Pictures start as sample images and pass through EncodeBitmap
 * together with a colour table. The functions keep no state between calls and can run in any
 * order.
 */
#include "bench/BenchData.h"

#include <stdexcept>
#include <string>

#include "base/FixedText.h"
#include "game/SampleGame.h"
#include "lbx/Bitmap.h"

namespace vh::bench {

RaceRecord LibraryRace(int n) {
  // Unsigned, because the multiplication for the attributes may wrap; in signed arithmetic that
  // overflow would be undefined.
  const auto u = static_cast<unsigned>(n);
  RaceRecord race;
  race.Version = kRaceFileVersion;
  if (!SetFixedText(race.RaceName, "Race " + std::to_string(n)))
    throw std::runtime_error("a text that the field cannot hold");
  if (!SetFixedText(race.HomeworldName, "Home " + std::to_string(n)))
    throw std::runtime_error("a text that the field cannot hold");
  for (std::size_t r = 0; r < kUsedRulers; ++r) {
    // The remainder bounds the number's length: race 12345 gets "Ruler 345-0".
    if (!SetFixedText(race.RulerNames[r], "Ruler " + std::to_string(n % 1000) + "-" + std::to_string(r)))
      throw std::runtime_error("a text that the field cannot hold");
  }
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) {
      if (!SetFixedText(race.ShipNames[c][s], "Ship " + std::to_string(c) + "-" + std::to_string(s)))
        throw std::runtime_error("a text that the field cannot hold");
    }
  }
  race.Picks[pick::Government] = static_cast<std::uint8_t>(2 * (u % 4));
  for (std::size_t b = pick::FirstAbility; b <= pick::LastAbility; ++b) {
    // Dividing by 4 moves these picks on only once the four governments have had their turn, so
    // races 4 to 7 share them.
    race.Picks[b] = static_cast<std::uint8_t>((u / 4 + b * 7) % 4);
  }
  for (std::size_t b = pick::FirstAttribute; b < kPicksSize; ++b) {
    // Race 1 gets 0 for the first attribute (2654435761 % 5 is 1) and 1 for the second (1327217880
    // % 5 is 0); race 0 gets every attribute. The shift must stay below 32.
    race.Picks[b] = ((u * 2654435761u) >> (b - pick::FirstAttribute)) % 5 == 0 ? 1 : 0;
  }
  race.Personality = static_cast<std::uint8_t>(u % 7);
  race.Objective = static_cast<std::uint8_t>(u % 6);
  race.UseDefaultTree = static_cast<std::int16_t>(u % 2);
  if (!SetPaddedText(race.CustomTree.Comment, "Tree of race " + std::to_string(n)))
    throw std::runtime_error("a text that the field cannot hold");
  for (std::size_t t = 0; t < race.CustomTree.Status.size(); ++t) {
    race.CustomTree.Status[t] = (t + u) % 9 == 0 ? kTechOffTree : kTechOnTree;
  }
  race.SmallPicDefault = kDefaultPicture;
  race.LargePicDefault = kDefaultPicture;
  if (!SetPaddedText(race.SmallPicPath, "")) throw std::runtime_error("a text that the field cannot hold");
  if (!SetPaddedText(race.LargePicPath, "")) throw std::runtime_error("a text that the field cannot hold");
  return race;
}

// The odd step 37 visits each of 256 sample entries once, and the seed moves the start: seed 4
// begins at 44, then 81.
GamePalette ForeignColours(int seed) {
  const auto sample = ToGamePalette(SamplePalette());
  GamePalette colours;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // The sample's colours are multiples of 4; one more than a multiple never matches one exactly.
    const auto& near = sample[(i * 37 + static_cast<std::size_t>(seed) * 11) % sample.size()];
    colours[i] = {static_cast<std::uint8_t>(near.blue | 1), static_cast<std::uint8_t>(near.green | 1),
                  static_cast<std::uint8_t>(near.red | 1), 0};
  }
  return colours;
}

Bytes PlayerBitmap(int n, bool large) {
  return EncodeBitmap(large ? SampleLargePicture(n) : SampleSmallPicture(n), ForeignColours(n));
}

Bytes PaletteImage(const GamePalette& palette) {
  IndexedImage image(16, 16);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i);
  return EncodeBitmap(image, palette);
}

}  // namespace vh::bench
