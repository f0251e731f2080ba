/*
 * Reads the race table without changing it and returns finished sentences for the player. Those
 * about shared names come first, then those about overspending, each group in slot order. The two
 * passes are independent, so one slot can appear in both.
 */
#include "game/ExportCautions.h"

#include <cstddef>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "race/Picks.h"

namespace vh {
namespace {

// Slots come in counted from 0 and are shown from 1: {0, 2, 4} gives "1, 3 and 5", and {0, 2}
// gives "1 and 3".
std::string SlotList(const std::vector<std::size_t>& slots) {
  std::string list;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i > 0) list += i + 1 == slots.size() ? " and " : ", ";
    list += std::to_string(slots[i] + 1);
  }
  return list;
}

void AddSharedNames(const RaceTable& races, std::vector<std::string>& cautions) {
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    const auto name = FixedTextToString(races[slot].RaceName);
    // Without this, two slots with empty names would count as sharing one.
    if (name.empty()) continue;
    std::vector<std::size_t> sharing{slot};
    bool seenBefore = false;
    for (std::size_t other = 0; other < races.size(); ++other) {
      if (other == slot || FixedTextToString(races[other].RaceName) != name) continue;
      if (other < slot)
        seenBefore = true;
      else
        sharing.push_back(other);
    }
    // Only the lowest slot of a group reports it. With one name in slots 0, 2 and 4, slot 0
    // collects all three, while slots 2 and 4 meet an earlier holder and are skipped.
    if (seenBefore || sharing.size() < 2) continue;
    cautions.push_back("Slots " + SlotList(sharing) + " hold the same race " + Quoted(name) +
                       ": applying them to a saved game gives every " + name + " player the race of slot " +
                       std::to_string(slot + 1) + ".");
  }
}

void AddOverspent(const RaceTable& races, std::vector<std::string>& cautions) {
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    // The game's own races were never held to the budget; one left in its slot is no player's doing.
    const auto name = FixedTextToString(races[slot].RaceName);
    // The name is compared with that of this very slot, so a built-in race placed in another slot
    // is held to the budget.
    if (name == kBuiltInRaceNames[slot]) continue;
    const int spent = TotalCost(races[slot].Picks);
    // Spending exactly the budget passes; 13 picks are reported as 3 more than 10.
    if (spent <= kPicksBudget) continue;
    cautions.push_back("The race " + Quoted(name) + " of slot " + std::to_string(slot + 1) + " spends " +
                       std::to_string(spent) + " picks, " + std::to_string(spent - kPicksBudget) +
                       " more than its budget of " + std::to_string(kPicksBudget) + ".");
  }
}

}  // namespace

std::vector<std::string> ExportCautions(const RaceTable& races) {
  std::vector<std::string> cautions;
  AddSharedNames(races, cautions);
  AddOverspent(races, cautions);
  return cautions;
}

}  // namespace vh
