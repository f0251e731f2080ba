/*
 * Builds the comparison row by row: for each pick, GovernmentOf, LevelOf or AttributeOf turns a
 * race's bytes into a caption and a cost, and Compare joins the two choices. The totals come from
 * TotalCost on the whole block rather than from adding up the rows, and the scores are derived
 * from those totals.
 */
#include "shell/RaceComparison.h"

#include "designer/DesignerPicks.h"

namespace vh {
namespace {

// One race's side of a row, before Compare joins it with the other race's.
struct Choice {
  std::string caption;
  int cost = 0;
};

// A byte no option stands for shows its value; it costs nothing.
Choice GovernmentOf(const PicksBlock& picks) {
  const auto option = ShownGovernment(picks);
  if (!option) return {"(value " + std::to_string(picks[pick::Government]) + ")", 0};
  return {std::string(kGovernmentCaptions[*option]), kGovernments[*option].cost};
}

// Two lookups are tied together by the frame index: kAbilities finds the byte and kGradedFrames
// its captions, so both tables must keep the same order. An unknown byte of 9 would read "(level
// 9)".
Choice LevelOf(const PicksBlock& picks, std::size_t frame) {
  const auto level = ShownLevel(picks, frame);
  if (!level) return {"(level " + std::to_string(picks[kAbilities[frame].byte]) + ")", 0};
  return {std::string(kGradedFrames[frame].captions[static_cast<std::size_t>(*level)]), LevelCost(frame, *level)};
}

Choice AttributeOf(const PicksBlock& picks, std::size_t box) {
  if (!ShownTicked(picks, box)) return {"No", 0};
  return {"Yes", kAttributes[box].cost};
}

ComparedPick Compare(std::string pick, Choice first, Choice second) {
  // Decided by caption, not cost, so two choices of equal cost still differ, as do two unknown
  // bytes with different values. It must be computed before the captions are moved out below.
  const bool differs = first.caption != second.caption;
  return {std::move(pick), std::move(first.caption), std::move(second.caption), first.cost, second.cost, differs};
}

}  // namespace

RaceComparison ComparePicks(const PicksBlock& first, const PicksBlock& second) {
  RaceComparison comparison;
  comparison.picks.push_back(Compare("Government", GovernmentOf(first), GovernmentOf(second)));
  // The rows keep the order of the tables, and both races are read with the same index, so each
  // row compares like with like.
  for (std::size_t frame = 0; frame < kGradedFrames.size(); ++frame) {
    comparison.picks.push_back(
        Compare(std::string(kGradedFrames[frame].title), LevelOf(first, frame), LevelOf(second, frame)));
  }
  for (std::size_t box = 0; box < kAttributeBoxes.size(); ++box) {
    comparison.picks.push_back(
        Compare(std::string(kAttributeBoxes[box].caption), AttributeOf(first, box), AttributeOf(second, box)));
  }
  comparison.firstCost = TotalCost(first);
  comparison.secondCost = TotalCost(second);
  comparison.firstScore = ScoreOf(comparison.firstCost);
  comparison.secondScore = ScoreOf(comparison.secondCost);
  return comparison;
}

}  // namespace vh
