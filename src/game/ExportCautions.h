// What a player is told before an export, though none of it stops one: race
// names that two slots share, and races that spend more than their budget.
#pragma once

#include <string>
#include <vector>

#include "race/RaceTable.h"

namespace vh {

// The picks a race may spend; more is allowed but rates the race below 100%.
inline constexpr int kPicksBudget = 10;

// One line for each race name that several slots hold (applying to a saved
// game gives each of its players the lowest of those slots' races, FindRaceSlot)
// and for each race that spends more than kPicksBudget, in slot order; slots
// are counted from 1 as the main window shows them. Empty races are no one's,
// and a slot's own built-in race (its name in kBuiltInRaceNames) is the game's
// as it made it, whatever it spends.
std::vector<std::string> ExportCautions(const RaceTable& races);

}  // namespace vh
