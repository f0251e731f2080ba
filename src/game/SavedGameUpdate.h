// What an update of a saved game did to each of its players, as "&Apply..." and
// vh apply tell it: which took which slot's race and which only the default tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vh {

struct PlayerUpdate {
  std::size_t player = 0;             // 0 to 7
  std::string raceName;               // UTF-8
  std::optional<std::size_t> slot{};  // the slot whose race it took; none: the default tree only
  bool keptItsOwn = false;            // objective 100: the tree alone was written
};

struct SavedGameUpdate {
  std::vector<PlayerUpdate> players;  // in record order, up to the first without a race name

  // True when some player's race is a slot's.
  bool AnyRaceMatched() const;
};

// One line a player, players and slots counted from 1 as the game and the main
// window count them: "Player 2 (Alkari) took the race of slot 1."
std::string PlayerUpdateLines(const SavedGameUpdate& update);

}  // namespace vh
