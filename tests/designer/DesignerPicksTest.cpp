/*
 * Checks how the designer's tick boxes, levels and lists correspond to bytes in a race's picks.
 * StoreAttribute writes a box into its byte, and the Shown functions go the other way, reporting
 * no option where a byte matches none. The tests call these functions directly, on a zeroed block
 * where one is needed.
 */
#include <gtest/gtest.h>

#include "designer/DesignerPicks.h"
#include "race/RaceRecord.h"

namespace vh {
namespace {

TEST(DesignerPicksTest, EachBoxStandsForItsAttribute) {
  // Byte 15 appears twice because the rich and poor boxes share it and differ in the value they
  // store.
  const std::array<std::size_t, 22> bytes = {10, 11, 12, 13, 14, 15, 15, 16, 17, 18, 19,
                                             20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(kAttributes[i].byte, bytes[i]) << kAttributeBoxes[i].name;
  EXPECT_EQ(kAttributeBoxes[kRichBox].name, "RichOpt");
  EXPECT_EQ(kAttributes[kRichBox].value, kRichHomeworld);
  EXPECT_EQ(kAttributeBoxes[kPoorBox].name, "PoorOpt");
  EXPECT_EQ(kAttributes[kPoorBox].value, kPoorHomeworld);
}

TEST(DesignerPicksTest, CostCaptionsCarryTheirSign) {
  EXPECT_EQ(CostCaption(0), "0");
  EXPECT_EQ(CostCaption(10), "+10");
  EXPECT_EQ(CostCaption(-4), "-4");
  EXPECT_EQ(LevelCost(4, 0), 0);
  EXPECT_EQ(LevelCost(4, 3), 8);
}

TEST(DesignerPicksTest, RichAndPoorStores) {
  struct Case {
    std::size_t box;
    bool ticked;
    bool richTicked;
    std::uint8_t before;
    std::uint8_t after;
  };
  // For the shared byte, unticking poor leaves 1 if rich is ticked at that moment and 0 if not,
  // whatever poor had stored. Box 4 is an ordinary attribute: ticking stores 1, and unticking
  // clears even a 7.
  const Case cases[] = {
      {kRichBox, true, true, 255, 1},  {kRichBox, false, false, 255, 0}, {kPoorBox, true, true, 1, 255},
      {kPoorBox, false, true, 255, 1}, {kPoorBox, false, false, 255, 0}, {4, true, false, 0, 1},
      {4, false, false, 7, 0},
  };
  for (const auto& c : cases) {
    PicksBlock picks{};
    picks[kAttributes[c.box].byte] = c.before;
    StoreAttribute(picks, c.box, c.ticked, c.richTicked);
    EXPECT_EQ(picks[kAttributes[c.box].byte], c.after) << c.box << " " << c.ticked << " " << c.richTicked;
  }
}

TEST(DesignerPicksTest, BytesWithoutAnOptionShowNone) {
  PicksBlock picks{};
  // Codes and option positions differ: government 6 is shown as option 3, while 5 below has no
  // option at all.
  picks[pick::Government] = 6;
  picks[3] = 3;
  EXPECT_EQ(ShownGovernment(picks), 3u);
  EXPECT_EQ(ShownLevel(picks, 2), 3);
  picks[pick::Government] = 5;
  picks[3] = 4;
  EXPECT_EQ(ShownGovernment(picks), std::nullopt);
  EXPECT_EQ(ShownLevel(picks, 2), std::nullopt);
  // A 2 is neither the rich nor the poor value, so both boxes stay unticked.
  picks[pick::Richness] = 2;
  EXPECT_FALSE(ShownTicked(picks, kRichBox));
  EXPECT_FALSE(ShownTicked(picks, kPoorBox));
  // An ordinary attribute is not compared with 1: a 9 still shows as ticked.
  picks[pick::Warlord] = 9;
  EXPECT_TRUE(ShownTicked(picks, 21));
}

TEST(DesignerPicksTest, ListPositionsAndCodes) {
  // The first list entry means no choice and has a code of its own, so the other codes lie one
  // below their positions.
  EXPECT_EQ(CodeOfListPosition(0), kNoneChosen);
  EXPECT_EQ(CodeOfListPosition(1), 0);
  EXPECT_EQ(CodeOfListPosition(7), 6);
  EXPECT_EQ(ListPositionOfCode(kNoneChosen, kPersonalityItems.size()), 0u);
  EXPECT_EQ(ListPositionOfCode(6, kPersonalityItems.size()), 7u);
  // The list's length sets the highest code: 6 still has a position among the personalities, but
  // among the objectives 5 is the last.
  EXPECT_EQ(ListPositionOfCode(7, kPersonalityItems.size()), std::nullopt);
  EXPECT_EQ(ListPositionOfCode(5, kObjectiveItems.size()), 6u);
  EXPECT_EQ(ListPositionOfCode(6, kObjectiveItems.size()), std::nullopt);
  EXPECT_EQ(ListPositionOfCode(254, kObjectiveItems.size()), std::nullopt);
}

}  // namespace
}  // namespace vh
