// The ruler names and the ship class names of a race as the two name dialogs
// edit them: one box per used name, the bytes of its slot that a box shows and
// writes, and taking over every name of one of the game's built-in races.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/Workspace.h"
#include "race/RaceRecord.h"

namespace vh {

enum class NameList { Rulers, Ships };

// Eight ruler boxes; 48 ship boxes, box k for class k / 8, slot k % 8.
std::size_t NameBoxCount(NameList list);
// The characters a box shows and keeps: 20 of a ruler slot, 16 of a ship slot.
std::size_t NameChars(NameList list);

// The ship classes in class order: "Frigates" ... "Doom Stars".
extern const std::array<std::string_view, 6> kShipClassNames;

// The options of the frame "Default Names": the thirteen built-in races, then "Custom...".
inline constexpr std::size_t kCustomNamesOption = 13;
std::string_view NamesOptionCaption(std::size_t option);
// The race file a built-in race's names are read from: the first 8 characters of its
// caption and ".rac" ("Trilaria.rac" for "Trilarian").
std::string BuiltInRaceFile(std::size_t option);

// The text of box k: the used bytes of its slot up to the first zero.
std::string NameText(const RaceRecord& race, NameList list, std::size_t box);
// The text of box k written into the used bytes of its slot, zero-filled; the rest of
// the slot is never written. False (slot unchanged) for text Windows-1252 cannot encode.
[[nodiscard]] bool StoreName(RaceRecord& race, NameList list, std::size_t box, std::string_view text);

// Whether the first name of the list has been given.
bool HasFirstName(const RaceRecord& race, NameList list);

// Copies the used bytes of every name of the list from the race file of built-in race
// option (0 to 12) into race. A missing or unreadable file is reported by ReadRace and
// empties every name.
void DefaultToRace(const Workspace& ws, RaceRecord& race, NameList list, std::size_t option);

}  // namespace vh
