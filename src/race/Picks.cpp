/*
 * Prices and describes a race's picks from three constant tables. One walk over the block,
 * ForEachChoice, hands the phrase and cost of each choice held to a callback, so the total and the
 * summary text cannot disagree about what counts. The score and its caption derive from that
 * total, while the conversion to game units reads only the ability table.
 */
#include "race/Picks.h"

#include <algorithm>

namespace vh {

const std::array<GovernmentChoice, 4> kGovernments = {{
    {0, "Feudal, ", -4},
    {2, "Dictatorship, ", 0},
    {4, "Democracy, ", 7},
    {6, "Unification, ", 6},
}};

// Food counts in halves of a food unit and money in halves of a BC.
const std::array<AbilityChoice, 9> kAbilities = {{
    {1, {{{"-50% Pop, ", -4, -50}, {"+50% Pop, ", 3, 50}, {"+100% Pop, ", 6, 100}}}},
    {2, {{{"-1/2 Food, ", -3, -1}, {"+1 Food, ", 4, 2}, {"+2 Food, ", 7, 4}}}},
    // The game's own wording: the best industry level has a small "i".
    {3, {{{"-1 Industry, ", -3, -1}, {"+1 Industry, ", 3, 1}, {"+2 industry, ", 6, 2}}}},
    {4, {{{"-1 Research, ", -3, -1}, {"+1 Research, ", 3, 1}, {"+2 Research, ", 6, 2}}}},
    {5, {{{"-0.5 Tax, ", -4, -1}, {"+0.5 Tax, ", 5, 1}, {"+1.0 Tax, ", 8, 2}}}},
    {6, {{{"-20 Ship Defense, ", -2, -20}, {"+25 Ship Defense, ", 3, 25}, {"+50 Ship Defense, ", 7, 50}}}},
    {7, {{{"-20 Ship Attack, ", -2, -20}, {"+20 Ship Attack, ", 2, 20}, {"+50 Ship Attack, ", 4, 50}}}},
    {8, {{{"-10 Ground Combat, ", -2, -10}, {"+10 Ground Combat, ", 2, 10}, {"+20 Ground Combat, ", 4, 20}}}},
    {9, {{{"-10 Spying, ", -3, -10}, {"+10 Spying, ", 3, 10}, {"+20 Spying, ", 6, 20}}}},
}};

// The order here is the order of the phrases in the summary. The two entries for byte 15 ask for
// different values, so at most one of them counts.
const std::array<AttributeChoice, 22> kAttributes = {{
    {10, "Low-G HW, ", -5, 0},
    {11, "High-G HW, ", 6, 0},
    {12, "Aquatic, ", 5, 0},
    {13, "Subterranean, ", 6, 0},
    {14, "Large HW, ", 1, 0},
    {15, "Rich HW, ", 2, kRichHomeworld},
    {15, "Poor HW, ", -1, kPoorHomeworld},
    {16, "Artifacts, ", 3, 0},
    {17, "Cybernetic, ", 4, 0},
    {18, "Lithovore, ", 10, 0},
    {19, "Repulsive, ", -6, 0},
    {20, "Charismatic, ", 3, 0},
    {21, "Uncreative, ", -4, 0},
    {22, "Creative, ", 8, 0},
    {23, "Tolerant, ", 10, 0},
    {24, "Fantastic Traders, ", 4, 0},
    {25, "Telepathic, ", 6, 0},
    {26, "Lucky, ", 3, 0},
    {27, "Omniscient, ", 3, 0},
    {28, "Stealthy Ships, ", 4, 0},
    {29, "Transdimensional, ", 5, 0},
    {30, "Warlord, ", 4, 0},
}};

namespace {

bool Counts(const AttributeChoice& attribute, std::uint8_t byte) {
  // A byte 15 of 2 matches neither 1 nor 255, and so adds no phrase and no cost.
  return attribute.value == 0 ? byte != 0 : byte == attribute.value;
}

// Walks the block in its order, government first, calling take(phrase, cost) for each choice it holds.
template <class Take>
void ForEachChoice(const PicksBlock& picks, Take&& take) {
  for (const auto& government : kGovernments) {
    // Matched by value, not by table position, as the values go in steps of two. A zeroed block
    // therefore still holds Feudal and costs -4.
    if (picks[pick::Government] == government.value) take(government.phrase, government.cost);
  }
  for (const auto& ability : kAbilities) {
    const auto level = picks[ability.byte];
    // Level 0 has no entry, so level 1 is found at index 0; the range check also keeps a damaged
    // byte from indexing past the three levels.
    if (level >= 1 && level <= 3) take(ability.levels[level - 1].phrase, ability.levels[level - 1].cost);
  }
  for (const auto& attribute : kAttributes) {
    if (Counts(attribute, picks[attribute.byte])) take(attribute.phrase, attribute.cost);
  }
}

}  // namespace

std::int16_t TotalCost(const PicksBlock& picks) {
  int total = 0;
  ForEachChoice(picks, [&](std::string_view, int cost) { total += cost; });
  // The narrowing loses nothing: the dearest block the tables allow costs 148, which gives a score
  // of -1280.
  return static_cast<std::int16_t>(total);
}

std::int16_t ScoreOf(std::int16_t totalCost) { return static_cast<std::int16_t>(100 + 10 * (10 - totalCost)); }

std::string DescribePicks(const PicksBlock& picks, std::int16_t& score) {
  std::string text;
  int total = 0;
  ForEachChoice(picks, [&](std::string_view phrase, int cost) {
    text += phrase;
    total += cost;
  });
  score = ScoreOf(static_cast<std::int16_t>(total));
  // Drops the ", " that ends the last phrase. Text is empty when the government is unlisted and
  // nothing else is chosen, and size() - 2 would then wrap round.
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

std::string ScoreCaption(std::int16_t totalCost) {
  // A total of 13 leaves 10 - 13 = -3 and scores 100 - 30 = 70, shown as "-3 (+70%)"; a negative
  // score brings its own sign.
  const int left = 10 - totalCost;
  const int score = ScoreOf(totalCost);
  return std::to_string(left) + " (" + (score >= 0 ? "+" : "") + std::to_string(score) + "%)";
}

PicksBlock PicksToGameValues(const PicksBlock& picks) {
  PicksBlock out = picks;
  for (const auto& ability : kAbilities) {
    const auto level = picks[ability.byte];
    // Negative units are stored as their two's complement byte, -50 as 206. Convert a block only
    // once: industry level 2 becomes 1, which a second pass would take for level 1 and turn into
    // 255.
    out[ability.byte] = (level >= 1 && level <= 3) ? static_cast<std::uint8_t>(ability.levels[level - 1].gameValue) : 0;
  }
  return out;
}

}  // namespace vh
