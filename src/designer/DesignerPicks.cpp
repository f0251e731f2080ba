/*
 * Holds the captions of the pick controls and translates between them and the bytes of a race's
 * picks. The Store functions turn a click into a byte, and the Shown functions turn a byte back
 * into the option or tick to display, with no option for a level or government they do not know.
 * The caption tables run parallel to the tables of the picks, so an index means the same control
 * in both, and reordering one side alone would make clicks store the wrong pick.
 */
#include "designer/DesignerPicks.h"

#include <string>

#include "race/RaceRecord.h"

namespace vh {

// Captions are indexed by stored level, not by place on screen: level 1 is the penalty, although
// it is displayed above Normal.
const std::array<GradedFrame, 9> kGradedFrames = {{
    {"Population", "PopOpt", {"Normal", "-50% Growth", "+50% Growth", "+100% Growth"}},
    {"Farming", "FoodOpt", {"Normal", "-1/2 Food", "+1 Food", "+2 Food"}},
    {"Industry", "IndOpt", {"Normal", "-1 Resource", "+1 Resource", "+2 Resources"}},
    {"Science", "SciOpt", {"Normal", "-1 Research", "+1 Research", "+2 Research"}},
    {"Money", "MoneyOpt", {"Normal", "-0.5 BC", "+0.5 BC", "+1.0 BC"}},
    {"Ship Defense", "DefOpt", {"Normal", "-20%", "+25%", "+50%"}},
    {"Ship Attack", "AtkOpt", {"Normal", "-20%", "+20%", "+50%"}},
    {"Ground Combat", "GndOpt", {"Normal", "-10%", "+10%", "+20%"}},
    {"Spying", "SpyOpt", {"Normal", "-10%", "+10%", "+20%"}},
}};

const std::array<std::string_view, 4> kGovernmentCaptions = {"Feudal", "Dictatorship", "Democracy", "Unification"};

// kRichBox and kPoorBox are positions in this table (5 and 6), so inserting a box before them
// means changing them too.
const std::array<AttributeBox, 22> kAttributeBoxes = {{
    {"LowGOpt", "Low-G Homeworld", 1},   {"HighGOpt", "High-G Homeworld", 1},
    {"AquaOpt", "Aquatic", 2},           {"SubOpt", "Subterranean", 2},
    {"LargeOpt", "Large Homeworld", 3},  {"RichOpt", "Rich Homeworld", 3},
    {"PoorOpt", "Poor Homeworld", 3},    {"AncientOpt", "Ancient Artifacts", 4},
    {"CyberOpt", "Cybernetic", 5},       {"LithoOpt", "Lithovore", 5},
    {"RepulsOpt", "Repulsive", 6},       {"CharisOpt", "Charismatic", 6},
    {"UncreativeOpt", "Uncreative", 7},  {"CreativeOpt", "Creative", 7},
    {"TolOpt", "Tolerant", 8},           {"TraderOpt", "Fantastic Traders", 9},
    {"TeleOpt", "Telepathic", 9},        {"LuckyOpt", "Lucky", 9},
    {"OmniOpt", "Omniscient", 9},        {"StealthOpt", "Stealthy Ships", 9},
    {"TransOpt", "Transdimensional", 9}, {"WarOpt", "Warlord", 9},
}};

const std::array<std::string_view, 8> kPersonalityItems = {"(Default)", "Xenophobic", "Ruthless",   "Aggressive",
                                                           "Erratic",   "Honorable",  "Pacifistic", "Dishonored"};
const std::array<std::string_view, 7> kObjectiveItems = {"(Default)",    "Diplomat",      "Militarist", "Expansionist",
                                                         "Technologist", "Industrialist", "Ecologist"};

// Only the plus needs adding; to_string supplies the minus, and zero stays bare.
std::string CostCaption(int cost) {
  std::string caption = cost > 0 ? "+" : "";
  caption += std::to_string(cost);
  return caption;
}

// The cost table has no entry for level 0, hence the shift: level 3 reads levels[2].
int LevelCost(std::size_t frame, int level) {
  return level == 0 ? 0 : kAbilities[frame].levels[static_cast<std::size_t>(level - 1)].cost;
}

void StoreLevel(PicksBlock& picks, std::size_t frame, int level) {
  picks[kAbilities[frame].byte] = static_cast<std::uint8_t>(level);
}

void StoreGovernment(PicksBlock& picks, std::size_t option) { picks[pick::Government] = kGovernments[option].value; }

void StoreAttribute(PicksBlock& picks, std::size_t box, bool ticked, bool richTicked) {
  const auto& attribute = kAttributes[box];
  auto& byte = picks[attribute.byte];
  // The shared byte holds one value at a time, so ticking poor replaces rich.
  if (attribute.value == kPoorHomeworld) {
    // Rich and poor share one byte: unticking poor leaves whatever rich then says.
    byte = ticked ? kPoorHomeworld : (richTicked ? kRichHomeworld : 0);
  } else if (attribute.value == kRichHomeworld) {
    // Unticking rich clears the byte without asking about poor.
    byte = ticked ? kRichHomeworld : 0;
  } else {
    byte = ticked ? 1 : 0;
  }
}

std::optional<int> ShownLevel(const PicksBlock& picks, std::size_t frame) {
  const auto level = picks[kAbilities[frame].byte];
  // Levels run from 0 to 3; a stored 4 selects no option and is left in the picks.
  if (level >= kLevelCount) return std::nullopt;
  return level;
}

std::optional<std::size_t> ShownGovernment(const PicksBlock& picks) {
  for (std::size_t i = 0; i < kGovernments.size(); ++i) {
    if (kGovernments[i].value == picks[pick::Government]) return i;
  }
  return std::nullopt;
}

bool ShownTicked(const PicksBlock& picks, std::size_t box) {
  const auto& attribute = kAttributes[box];
  const auto byte = picks[attribute.byte];
  // A table value of 0 marks a plain on/off byte, where anything but zero counts as ticked. Other
  // attributes need their exact value, which keeps rich and poor apart on their common byte.
  return attribute.value == 0 ? byte != 0 : byte == attribute.value;
}

std::string DesignerWords(const PicksBlock& picks) {
  std::string words;
  const auto add = [&](std::string_view word) { words += (words.empty() ? "" : ", ") + std::string(word); };
  for (std::size_t f = 0; f < kGradedFrames.size(); ++f) {
    const auto level = ShownLevel(picks, f);
    // An unknown level is passed over just like Normal, so it adds no words.
    if (level && *level != 0) {
      add(std::string(kGradedFrames[f].title) + " " +
          std::string(kGradedFrames[f].captions[static_cast<std::size_t>(*level)]));
    }
  }
  for (std::size_t box = 0; box < kAttributeBoxes.size(); ++box) {
    if (ShownTicked(picks, box)) add(kAttributeBoxes[box].caption);
  }
  return words;
}

std::uint8_t CodeOfListPosition(std::size_t position) {
  // Position 1 stores 0, so "Xenophobic" is code 0.
  return position == 0 ? kNoneChosen : static_cast<std::uint8_t>(position - 1);
}

std::optional<std::size_t> ListPositionOfCode(std::uint8_t code, std::size_t itemCount) {
  if (code == kNoneChosen) return 0;
  // With the 8 personality items, codes 0 to 6 give positions 1 to 7, and code 7 gives none.
  if (std::size_t{code} + 1 < itemCount) return std::size_t{code} + 1;
  return std::nullopt;
}

}  // namespace vh
