// Races for the slots in the fault tests: the sample game's built-in race names,
// with a personality and an objective that differ from the sample saved game's,
// so that a saved-game update changes every player it matches.
#pragma once

#include <gtest/gtest.h>

#include "base/FixedText.h"
#include "race/RaceTable.h"

namespace vh::test {

inline RaceTable SampleSlotRaces() {
  RaceTable races{};
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    EXPECT_TRUE(SetFixedText(races[n].RaceName, kBuiltInRaceNames[n]));
    races[n].Personality = 6;
    races[n].Objective = 5;
    races[n].UseDefaultTree = 1;
  }
  return races;
}

}  // namespace vh::test
