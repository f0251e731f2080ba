/*
 * Compares two race records field by field, stopping at the first difference that shows. Names are
 * compared as decoded text over their used width, picks as raw bytes, and the technology tree and
 * pictures only where their flags put them to use.
 */
#include "race/PlayerChoices.h"

#include <cstddef>
#include <span>

#include "base/FixedText.h"

namespace vh {
namespace {

// The home star's name takes 15 bytes in the game's table; the last byte of the field is never seen.
constexpr std::size_t kUsedHomeworldBytes = kHomeworldWidth - 1;

bool SameText(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, std::size_t width) {
  return FixedTextToString(a.first(width)) == FixedTextToString(b.first(width));
}

bool SamePicture(std::int16_t flagA, const PicPath& pathA, std::int16_t flagB, const PicPath& pathB) {
  const bool defaultA = flagA == kDefaultPicture;
  // Flags need not be equal, only agree on being the default or not; two defaults match whatever
  // their paths hold.
  if (defaultA != (flagB == kDefaultPicture)) return false;
  return defaultA || PaddedTextToString(pathA) == PaddedTextToString(pathB);
}

}  // namespace

bool HoldTheSameRace(const RaceRecord& a, const RaceRecord& b) {
  if (!SameText(a.RaceName, b.RaceName, kRaceNameWidth) || a.Picks != b.Picks) return false;
  if (!SameText(a.HomeworldName, b.HomeworldName, kUsedHomeworldBytes)) return false;
  for (std::size_t r = 0; r < kUsedRulers; ++r) {
    if (!SameText(a.RulerNames[r], b.RulerNames[r], kUsedRulerBytes)) return false;
  }
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) {
      if (!SameText(a.ShipNames[c][s], b.ShipNames[c][s], kUsedShipBytes)) return false;
    }
  }
  if (a.Personality != b.Personality || a.Objective != b.Objective) return false;
  // Any flag value but kUsesCustomTree counts as the default tree, so two records with different
  // such values still match, and their stored trees are ignored.
  const bool ownTree = a.UseDefaultTree == kUsesCustomTree;
  if (ownTree != (b.UseDefaultTree == kUsesCustomTree) || (ownTree && a.CustomTree != b.CustomTree)) return false;
  return SamePicture(a.SmallPicDefault, a.SmallPicPath, b.SmallPicDefault, b.SmallPicPath) &&
         SamePicture(a.LargePicDefault, a.LargePicPath, b.LargePicDefault, b.LargePicPath);
}

}  // namespace vh
