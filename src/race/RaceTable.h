// The thirteen race slots: slot n replaces the game's built-in race n.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "race/RaceRecord.h"

namespace vh {

inline constexpr std::size_t kSlotCount = 13;

using RaceTable = std::array<RaceRecord, kSlotCount>;

// The folder of each slot's race file, from which its relative picture paths are
// taken; an empty one stands for the working directory.
using RaceFolders = std::array<std::filesystem::path, kSlotCount>;

// The game's built-in races in slot order.
inline constexpr std::array<std::string_view, kSlotCount> kBuiltInRaceNames = {
    "Alkari", "Bulrathi", "Darlok", "Elerian", "Gnolam",   "Human",    "Klackon",
    "Meklar", "Mrrshan",  "Psilon", "Sakkra",  "Silicoid", "Trilarian"};

// The settings key of a slot in section "Races": Race1 for slot 0 ... Race13 for slot 12.
inline std::string RaceKey(std::size_t slot) { return "Race" + std::to_string(slot + 1); }

}  // namespace vh
