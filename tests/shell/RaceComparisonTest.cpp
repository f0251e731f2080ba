/*
 * The tests check the side-by-side comparison of two races' picks. ComparePicks turns two blocks
 * of pick bytes into rows with a text and a cost for each side, and adds the total costs and the
 * scores. The tests find rows by name and tie the row costs to the totals.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "shell/RaceComparison.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

// Returns a reference into the comparison, which must therefore outlive it. A missing name throws,
// so the test fails there instead of reading a wrong row.
const ComparedPick& PickNamed(const RaceComparison& comparison, const std::string& name) {
  for (const auto& pick : comparison.picks) {
    if (pick.pick == name) return pick;
  }
  throw std::runtime_error("no pick " + name);
}

TEST(RaceComparisonTest, ShowsEveryPickWithItsChoiceAndCostAndMarksTheDifferences) {
  auto first = test::DictatorshipPicks();
  auto second = test::DictatorshipPicks();
  second[pick::Government] = 4;  // Democracy, +7
  second[1] = 3;                 // +100% Growth, +6
  first[25] = 1;                 // Telepathic, +6
  second[25] = 1;
  const auto comparison = ComparePicks(first, second);
  EXPECT_EQ(comparison.picks.size(), 1u + 9u + 22u);

  const auto& government = PickNamed(comparison, "Government");
  EXPECT_EQ(government.first, "Dictatorship");
  EXPECT_EQ(government.second, "Democracy");
  EXPECT_EQ(government.firstCost, 0);
  EXPECT_EQ(government.secondCost, 7);
  EXPECT_TRUE(government.differs);

  const auto& population = PickNamed(comparison, "Population");
  EXPECT_EQ(population.first, "Normal");
  EXPECT_EQ(population.second, "+100% Growth");
  EXPECT_EQ(population.secondCost, 6);
  EXPECT_TRUE(population.differs);

  const auto& telepathic = PickNamed(comparison, "Telepathic");
  EXPECT_EQ(telepathic.first, "Yes");
  EXPECT_EQ(telepathic.firstCost, 6);
  EXPECT_FALSE(telepathic.differs);
  EXPECT_FALSE(PickNamed(comparison, "Warlord").differs);

  // The second race costs 7 + 6 + 6 = 19. Both scores fit 200 - 10 * cost: 6 gives 140 and 19
  // gives 10.
  EXPECT_EQ(comparison.firstCost, 6);
  EXPECT_EQ(comparison.secondCost, 19);
  EXPECT_EQ(comparison.firstScore, 140);
  EXPECT_EQ(comparison.secondScore, 10);
}

TEST(RaceComparisonTest, TheCostsOfThePicksAddUpToTheTotalThatGivesTheScore) {
  PicksBlock odd{};
  // Since 37 % 5 is 2, the bytes run 0, 2, 4, 1, 3 and repeat, giving an uneven mix of picks.
  for (std::size_t i = 0; i < odd.size(); ++i) odd[i] = static_cast<std::uint8_t>(i * 37 % 5);
  odd[pick::Richness] = kPoorHomeworld;
  const auto comparison = ComparePicks(odd, test::DictatorshipPicks());
  const int sum = std::accumulate(comparison.picks.begin(), comparison.picks.end(), 0,
                                  [](int total, const ComparedPick& pick) { return total + pick.firstCost; });
  EXPECT_EQ(sum, TotalCost(odd));
  EXPECT_EQ(comparison.firstScore, ScoreOf(TotalCost(odd)));
}

// One byte cannot be rich and poor at once, so one row says "Yes" and the other "No". Unknown
// values are shown as numbers, and the unknown farming level costs nothing.
TEST(RaceComparisonTest, RichAndPoorShareTheirByteAndBytesNoOptionStandsForShowTheirValue) {
  auto first = test::DictatorshipPicks();
  first[pick::Richness] = kRichHomeworld;
  first[pick::Government] = 3;
  first[2] = 7;
  const auto comparison = ComparePicks(first, test::DictatorshipPicks());
  EXPECT_EQ(PickNamed(comparison, "Rich Homeworld").first, "Yes");
  EXPECT_EQ(PickNamed(comparison, "Poor Homeworld").first, "No");
  EXPECT_EQ(PickNamed(comparison, "Government").first, "(value 3)");
  EXPECT_EQ(PickNamed(comparison, "Farming").first, "(level 7)");
  EXPECT_EQ(PickNamed(comparison, "Farming").firstCost, 0);
}

}  // namespace
}  // namespace vh
