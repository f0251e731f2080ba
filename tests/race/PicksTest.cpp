/*
 * Pins down how a block of race picks is priced, described in words, captioned and converted to
 * the values the game stores. Byte 0 selects the government, bytes 1 to 9 hold ability levels,
 * byte 15 the home world's richness, and the other bytes tested are on/off attributes. Expected
 * costs, scores and texts are written out as literals, so a change to one price or phrase fails
 * the cases that use it.
 */
#include <gtest/gtest.h>

#include "race/Picks.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

// In the cases below, score is 200 - 10 x cost: a cost of 15 gives 50, and -46 gives 660. A new
// case should keep the two fields in step.
struct SummaryCase {
  const char* name;
  PicksBlock picks;
  std::string summary;
  int cost;
  int score;
};

// Takes the block by value, so the base stays unchanged. The pairs are applied in order, and a
// later pair for the same byte would win.
PicksBlock With(PicksBlock picks, std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
  for (const auto& [at, value] : bytes) picks[at] = value;
  return picks;
}

// Takes the top level of each ability and the attributes that cost picks. Bytes 10, 19 and 21 are
// left at zero because they lower the total; they are set in Cheapest.
PicksBlock Dearest() {
  PicksBlock picks{};
  picks[0] = 4;
  for (std::size_t b = 1; b <= 9; ++b) picks[b] = 3;
  for (std::size_t b : {11, 12, 13, 14, 16, 17, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30}) picks[b] = 1;
  picks[15] = 1;
  return picks;
}

// Byte 0 stays zero, which is a real government, Feudal at -4, and not an absent one. The 255 in
// byte 15 is -1 as a signed byte and reads as Poor HW.
PicksBlock Cheapest() {
  PicksBlock picks{};
  for (std::size_t b = 1; b <= 9; ++b) picks[b] = 1;
  for (std::size_t b : {10, 19, 21}) picks[b] = 1;
  picks[15] = 255;
  return picks;
}

class DescribePicksTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(DescribePicksTest, GivesSummaryCostAndScore) {
  const auto& c = GetParam();
  // A start value that no case expects shows that the score is written even when the summary comes
  // back empty.
  std::int16_t score = 12345;
  EXPECT_EQ(DescribePicks(c.picks, score), c.summary);
  EXPECT_EQ(score, c.score);
  EXPECT_EQ(TotalCost(c.picks), c.cost);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DescribePicksTest,
    testing::Values(
        SummaryCase{"Default", test::DictatorshipPicks(), "Dictatorship", 0, 200},
        SummaryCase{"AllZeroIsFeudal", PicksBlock{}, "Feudal", -4, 240},
        SummaryCase{"DemocracyPopTaxTelepathic", With(PicksBlock{}, {{0, 4}, {1, 3}, {5, 1}, {25, 1}}),
                    "Democracy, +100% Pop, -0.5 Tax, Telepathic", 15, 50},
        SummaryCase{"UnificationIndustryPoorLithovore", With(PicksBlock{}, {{0, 6}, {3, 3}, {18, 1}, {15, 255}}),
                    "Unification, +2 industry, Poor HW, Lithovore", 21, -10},
        SummaryCase{"UnknownGovernmentIsEmpty", With(PicksBlock{}, {{0, 1}}), "", 0, 200},
        SummaryCase{"UnknownGovernmentSkipsToNextPhrase", With(PicksBlock{}, {{0, 7}, {26, 1}}), "Lucky", 3, 170},
        SummaryCase{"OpposedAttributesBothCount", With(test::DictatorshipPicks(), {{10, 1}, {11, 1}}),
                    "Dictatorship, Low-G HW, High-G HW", 1, 190},
        SummaryCase{"RichnessTwoCountsNothing", With(test::DictatorshipPicks(), {{15, 2}}), "Dictatorship", 0, 200},
        SummaryCase{"AttributeByteTwoCountsAsOne", With(test::DictatorshipPicks(), {{23, 2}}), "Dictatorship, Tolerant",
                    10, 100},
        SummaryCase{"LevelFourCountsNothing", With(test::DictatorshipPicks(), {{1, 4}, {9, 200}}), "Dictatorship", 0,
                    200},
        SummaryCase{"Dearest", Dearest(),
                    "Democracy, +100% Pop, +2 Food, +2 industry, +2 Research, +1.0 Tax, +50 Ship Defense, "
                    "+50 Ship Attack, +20 Ground Combat, +20 Spying, High-G HW, Aquatic, Subterranean, Large HW, "
                    "Rich HW, Artifacts, Cybernetic, Lithovore, Charismatic, Creative, Tolerant, Fantastic Traders, "
                    "Telepathic, Lucky, Omniscient, Stealthy Ships, Transdimensional, Warlord",
                    148, -1280},
        SummaryCase{"Cheapest", Cheapest(),
                    "Feudal, -50% Pop, -1/2 Food, -1 Industry, -1 Research, -0.5 Tax, -20 Ship Defense, "
                    "-20 Ship Attack, -10 Ground Combat, -10 Spying, Low-G HW, Poor HW, Repulsive, Uncreative",
                    -46, 660}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreCaptionTest, ShowsPicksLeftAndSignedScore) {
  // The first number is 10 - cost and the percentage 200 - 10 x cost: a cost of 13 gives -3 and
  // +70%. Zero carries a plus sign.
  const std::pair<int, const char*> cases[] = {
      {0, "10 (+200%)"},  {10, "0 (+100%)"},      {13, "-3 (+70%)"},   {20, "-10 (+0%)"},
      {25, "-15 (-50%)"}, {148, "-138 (-1280%)"}, {-46, "56 (+660%)"},
  };
  for (const auto& [cost, caption] : cases) {
    EXPECT_EQ(ScoreCaption(static_cast<std::int16_t>(cost)), caption) << "cost " << cost;
  }
}

TEST(ScoreCaptionTest, AgreesWithTheSummaryScore) {
  // These two attributes cost 10 each, so 20 picks are spent, 10 more than the allowance, and the
  // score is 0. The literal plus sign in the expected text relies on that score not being
  // negative.
  const auto picks = With(test::DictatorshipPicks(), {{18, 1}, {23, 1}});
  std::int16_t score = 0;
  DescribePicks(picks, score);
  EXPECT_EQ(ScoreCaption(TotalCost(picks)), "-10 (+" + std::to_string(score) + "%)");
}

TEST(PicksToGameValuesTest, ConvertsLevelsAndCopiesTheRest) {
  PicksBlock picks{};
  // Each byte gets a different value, so one copied from the wrong position would show. Bytes 1 to
  // 9 are then overwritten with levels, since they are converted and not copied.
  for (std::size_t b = 0; b < picks.size(); ++b) picks[b] = static_cast<std::uint8_t>(b + 40);
  picks[1] = 1;
  picks[2] = 3;
  picks[3] = 2;
  picks[5] = 3;
  picks[6] = 1;
  picks[7] = 3;
  picks[8] = 1;
  picks[9] = 0;
  picks[4] = 7;  // no such level
  const auto game = PicksToGameValues(picks);
  EXPECT_EQ(game[0], 40);
  EXPECT_EQ(game[1], 206);  // -50
  EXPECT_EQ(game[2], 4);
  EXPECT_EQ(game[3], 1);
  EXPECT_EQ(game[4], 0);
  EXPECT_EQ(game[5], 2);
  EXPECT_EQ(game[6], 236);  // -20
  EXPECT_EQ(game[7], 50);
  EXPECT_EQ(game[8], 246);  // -10
  EXPECT_EQ(game[9], 0);
  for (std::size_t b = 10; b < picks.size(); ++b) EXPECT_EQ(game[b], picks[b]) << "byte " << b;
}

TEST(PicksToGameValuesTest, LevelOneOfEachAbility) {
  PicksBlock picks{};
  for (std::size_t b = 1; b <= 9; ++b) picks[b] = 1;
  const auto game = PicksToGameValues(picks);
  // Negative values are stored as two's complement bytes: 206 is 256 - 50 and 255 is -1. Food and
  // tax count in halves, so the -1 in bytes 2 and 5 stands for the -1/2 Food and -0.5 Tax of the
  // summary.
  const std::uint8_t expected[] = {206, 255, 255, 255, 255, 236, 236, 246, 246};
  for (std::size_t b = 1; b <= 9; ++b) EXPECT_EQ(game[b], expected[b - 1]) << "byte " << b;
}

}  // namespace
}  // namespace vh
