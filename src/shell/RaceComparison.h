// Two races' picks side by side, so that a player sees why one scores higher:
// every pick with each race's choice and its cost, the picks where they differ
// marked, and both totals. The choices carry the race designer's captions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "race/Picks.h"

namespace vh {

struct ComparedPick {
  std::string pick;           // "Government", "Population", ..., "Warlord"
  std::string first, second;  // the choice of each race: "Democracy", "+50% Growth", "Yes", "No"
  int firstCost = 0, secondCost = 0;
  bool differs = false;  // the two choices are not the same
};

struct RaceComparison {
  std::vector<ComparedPick> picks;  // government, the nine graded abilities, the 22 special attributes
  std::int16_t firstCost = 0, secondCost = 0;
  std::int16_t firstScore = 0, secondScore = 0;
};

RaceComparison ComparePicks(const PicksBlock& first, const PicksBlock& second);

}  // namespace vh
