/*
 * Turns the per-player results of an update into a yes-or-no answer and a text for the user.
 */
#include "game/SavedGameUpdate.h"

#include <algorithm>

namespace vh {

bool SavedGameUpdate::AnyRaceMatched() const {
  return std::ranges::any_of(players, [](const PlayerUpdate& p) { return p.slot.has_value(); });
}

std::string PlayerUpdateLines(const SavedGameUpdate& update) {
  std::string lines;
  for (const auto& p : update.players) {
    if (!lines.empty()) lines += '\n';
    lines += "Player " + std::to_string(p.player + 1) + " (" + p.raceName + ") ";
    // Tested first because both later branches dereference slot. Indexes count from 0, so player 0
    // with slot 2 reads "Player 1" and "slot 3".
    if (!p.slot) {
      lines += "has no slot's race and got only the default tree.";
    } else if (p.keptItsOwn) {
      lines += "took the tree of slot " + std::to_string(*p.slot + 1) +
               " and kept its personality, objective and picks (objective 100).";
    } else {
      lines += "took the race of slot " + std::to_string(*p.slot + 1) + ".";
    }
  }
  return lines;
}

}  // namespace vh
