/*
 * Tells which pictures and names a race record still holds from an earlier design, and clears
 * them. The two functions belong together: after ForgetCarriedOver, CarriedOverCaption finds
 * nothing and returns an empty text.
 */
#include "designer/CarriedOver.h"

#include <algorithm>

#include "base/FixedText.h"

namespace vh {
namespace {

// A single nonzero byte counts, even a space, so name fields have to be cleared with zeros.
bool HoldsText(const auto& field) {
  return std::any_of(field.begin(), field.end(), [](std::uint8_t b) { return b != 0; });
}

bool HoldsNames(const RaceRecord& race) {
  const auto anyShip = [](const auto& ships) { return std::any_of(ships.begin(), ships.end(), HoldsText<ShipName>); };
  return std::any_of(race.RulerNames.begin(), race.RulerNames.end(), HoldsText<RulerName>) ||
         std::any_of(race.ShipNames.begin(), race.ShipNames.end(), anyShip);
}

}  // namespace

std::string CarriedOverCaption(const RaceRecord& race) {
  const bool names = HoldsNames(race);
  const bool pictures = race.SmallPicDefault != kDefaultPicture || race.LargePicDefault != kDefaultPicture;
  if (!names && !pictures) return "";
  const auto from = FixedTextToString(race.RaceName);
  // With ruler names, default pictures and an empty race name this gives "Names from the race
  // designed last".
  return std::string(names && pictures ? "Pictures and names"
                     : names           ? "Names"
                                       : "Pictures") +
         " from " + (from.empty() ? "the race designed last" : from);
}

void ForgetCarriedOver(RaceRecord& race) {
  race.RaceName = {};
  race.HomeworldName = {};
  race.RulerNames = {};
  race.ShipNames = {};
  race.SmallPicDefault = race.LargePicDefault = kDefaultPicture;
  // The path fields are blanked with spaces, unlike the names above.
  race.SmallPicPath.fill(' ');
  race.LargePicPath.fill(' ');
}

}  // namespace vh
