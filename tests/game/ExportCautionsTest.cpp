/*
 * Checks the cautions given about a race table before an export: slots that share a race name, and
 * races that spend more than their budget. Each case changes a table of distinct races that calls
 * for no caution, then compares the complete list, so an extra caution fails as well as a missing
 * one.
 */
#include "game/ExportCautions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/Picks.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

// Thirteen races of names of their own, each at no cost.
RaceTable DistinctRaces() {
  RaceTable races;
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    races[slot] = test::MakeRace("Race" + std::to_string(slot + 1));
    races[slot].Picks = test::DictatorshipPicks();
  }
  return races;
}

struct CautionCase {
  // Becomes part of the test's name, so it must be unique and hold no spaces.
  const char* name;
  void (*change)(RaceTable&);
  std::vector<std::string> cautions;
};

const CautionCase kCases[] = {
    {"NothingToSay", [](RaceTable&) {}, {}},
    {"TwoSlotsOfOneName",
     [](RaceTable& races) { races[6] = races[1]; },
     {"Slots 2 and 7 hold the same race 'Race2': applying them to a saved game gives every Race2 player the race "
      "of slot 2."}},
    {"ThreeSlotsOfOneName",
     [](RaceTable& races) {
       // Index 4 is slot 5 and index 12 is slot 13; the texts count from 1.
       races[4] = races[0];
       races[12] = races[0];
     },
     {"Slots 1, 5 and 13 hold the same race 'Race1': applying them to a saved game gives every Race1 player the "
      "race of slot 1."}},
    {"EmptyNamesAreNoRace",
     [](RaceTable& races) {
       // Two empty records share the empty name, yet are not reported as the same race.
       races[2] = RaceRecord{};
       races[3] = RaceRecord{};
     },
     {}},
    {"ExactlyTheBudget",
     [](RaceTable& races) {
       // 7 and 3 make 10, which is the whole budget; only more than that is reported.
       races[3].Picks[pick::Government] = 4;    // Democracy, 7
       races[3].Picks[pick::FirstAbility] = 2;  // +3
     },
     {}},
    {"OverTheBudget",
     [](RaceTable& races) {
       races[3].Picks[pick::Government] = 4;    // Democracy, 7
       // 7 and 6 make 13, which is 3 over.
       races[3].Picks[pick::FirstAbility] = 3;  // +6
     },
     {"The race 'Race4' of slot 4 spends 13 picks, 3 more than its budget of 10."}},
    {"TheGamesOwnRaceInItsSlot",
     [](RaceTable& races) {
       // The same 13 picks as above, but under the game's own name for slot 4, bring no caution.
       races[3] = test::MakeRace("Elerian");
       races[3].Picks[pick::Government] = 4;
       races[3].Picks[pick::FirstAbility] = 3;
     },
     {}},
};

class ExportCautionsTest : public testing::TestWithParam<CautionCase> {};

TEST_P(ExportCautionsTest, SaysWhatThePlayerShouldKnow) {
  auto races = DistinctRaces();
  GetParam().change(races);
  EXPECT_EQ(ExportCautions(races), GetParam().cautions);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportCautionsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
