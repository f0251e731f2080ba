// The race designer's pick controls: the captions of its frames, options and
// boxes, the cost shown beside each (taken from the one cost table of the
// picks), and what a click on each stores in the race's picks. Controls show
// stored bytes that match none of their options as no option at all, and such
// a byte stays as it is until the user changes that pick.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "race/Picks.h"

namespace vh {

// A graded frame has one option per level; the option's index is its level.
inline constexpr int kLevelCount = 4;
// The options from top to bottom: the worse level first, then normal, better, best.
inline constexpr std::array<int, kLevelCount> kLevelsTopToBottom = {1, 0, 2, 3};

struct GradedFrame {
  std::string_view title;                              // "Population"
  std::string_view optionName;                         // "PopOpt"
  std::array<std::string_view, kLevelCount> captions;  // by level: "Normal", "-50% Growth", ...
};
// In the order of kAbilities: frame f edits byte kAbilities[f].byte.
extern const std::array<GradedFrame, 9> kGradedFrames;

// GovOpt(i) stores kGovernments[i].value.
extern const std::array<std::string_view, 4> kGovernmentCaptions;

struct AttributeBox {
  std::string_view name;     // "LowGOpt"
  std::string_view caption;  // "Low-G Homeworld"
  int group;                 // boxes of one group stand together
};
// Box i stands for kAttributes[i]; "Rich Homeworld" and "Poor Homeworld" share byte 15.
extern const std::array<AttributeBox, 22> kAttributeBoxes;
inline constexpr std::size_t kRichBox = 5;
inline constexpr std::size_t kPoorBox = 6;

// The cost beside an option: "+3", "-4", "0".
std::string CostCaption(int cost);
int LevelCost(std::size_t frame, int level);  // level 0 costs nothing

// The stores of the pick controls' clicks.
void StoreLevel(PicksBlock& picks, std::size_t frame, int level);
void StoreGovernment(PicksBlock& picks, std::size_t option);
// richTicked: whether "Rich Homeworld" is ticked, which unticking "Poor Homeworld" falls back to.
void StoreAttribute(PicksBlock& picks, std::size_t box, bool ticked, bool richTicked);

// The option that shows the stored byte; none when the byte matches no option.
std::optional<int> ShownLevel(const PicksBlock& picks, std::size_t frame);
std::optional<std::size_t> ShownGovernment(const PicksBlock& picks);
bool ShownTicked(const PicksBlock& picks, std::size_t box);

// The designer's words for a race's picks, which the summary's short words
// differ from: each ability not at Normal under its frame's title, then each
// attribute ticked ("Population +50% Growth, Rich Homeworld" beside the
// summary's "+50% Pop, Rich HW"). The government is left out.
std::string DesignerWords(const PicksBlock& picks);

// The personality and objective lists: position 0 is "(Default)", code 255; position p stores p - 1.
extern const std::array<std::string_view, 8> kPersonalityItems;
extern const std::array<std::string_view, 7> kObjectiveItems;
std::uint8_t CodeOfListPosition(std::size_t position);
// None for a code that no item of a list of itemCount items stands for.
std::optional<std::size_t> ListPositionOfCode(std::uint8_t code, std::size_t itemCount);

}  // namespace vh
