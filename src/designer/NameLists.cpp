/*
 * Reads and writes race names in place, through one helper that turns a box number into a span
 * over the used bytes of its slot. Showing, storing, testing and copying names go through that
 * span, so the same box number means the same slot in each of them.
 */
#include "designer/NameLists.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "base/FixedText.h"
#include "race/RaceFile.h"
#include "race/RaceTable.h"

namespace vh {
namespace {

// The used bytes of the slot that box k edits.
template <class Record, class Byte = std::conditional_t<std::is_const_v<Record>, const std::uint8_t, std::uint8_t>>
std::span<Byte> UsedBytes(Record& race, NameList list, std::size_t box) {
  if (list == NameList::Rulers) return std::span<Byte>(race.RulerNames.at(box)).first(kUsedRulerBytes);
  // Ship box 19 is class 19 / 8 = 2, slot 19 % 8 = 3; at() throws for a box past the last slot.
  return std::span<Byte>(race.ShipNames.at(box / kUsedShips).at(box % kUsedShips)).first(kUsedShipBytes);
}

}  // namespace

const std::array<std::string_view, 6> kShipClassNames = {"Frigates",    "Destroyers", "Cruisers",
                                                         "BattleShips", "Titans",     "Doom Stars"};

std::size_t NameBoxCount(NameList list) {
  return list == NameList::Rulers ? kUsedRulers : kUsedShipClasses * kUsedShips;
}

std::size_t NameChars(NameList list) { return list == NameList::Rulers ? kUsedRulerBytes : kUsedShipBytes; }

std::string_view NamesOptionCaption(std::size_t option) {
  return option == kCustomNamesOption ? "Custom..." : kBuiltInRaceNames.at(option);
}

std::string BuiltInRaceFile(std::size_t option) {
  // A caption shorter than 8 characters is taken whole, since substr stops at its end.
  return std::string(kBuiltInRaceNames.at(option).substr(0, 8)) + ".rac";
}

std::string NameText(const RaceRecord& race, NameList list, std::size_t box) {
  return FixedTextToString(UsedBytes(race, list, box));
}

bool StoreName(RaceRecord& race, NameList list, std::size_t box, std::string_view text) {
  return SetFixedText(UsedBytes(race, list, box), text, NameChars(list));
}

// Tests the first byte of box 0 alone: a list with later names but an empty first one counts as
// not given.
bool HasFirstName(const RaceRecord& race, NameList list) { return UsedBytes(race, list, 0)[0] != 0; }

void DefaultToRace(const Workspace& ws, RaceRecord& race, NameList list, std::size_t option) {
  // Starts all zero because the outcome of the read is not checked before copying.
  RaceRecord builtIn{};
  ReadRace(ws, BuiltInRaceFile(option), builtIn);
  for (std::size_t box = 0; box < NameBoxCount(list); ++box) {
    const auto from = UsedBytes(std::as_const(builtIn), list, box);
    std::copy(from.begin(), from.end(), UsedBytes(race, list, box).begin());
  }
}

}  // namespace vh
