// A race's picks: one government, nine graded abilities and twenty-one special
// attributes, 31 bytes, the same bytes the game keeps per race in its table.
// One cost table serves the summary, the score and the designer's running total.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

inline constexpr std::size_t kPicksSize = 31;
using PicksBlock = std::array<std::uint8_t, kPicksSize>;

// Byte positions in the block.
namespace pick {
inline constexpr std::size_t Government = 0;
inline constexpr std::size_t FirstAbility = 1;  // population growth
inline constexpr std::size_t LastAbility = 9;   // spying
inline constexpr std::size_t FirstAttribute = 10;
inline constexpr std::size_t Richness = 15;  // 0 normal, 1 rich, 255 poor (the game's -1)
inline constexpr std::size_t Cybernetic = 17;
inline constexpr std::size_t FantasticTraders = 24;
inline constexpr std::size_t StealthyShips = 28;
inline constexpr std::size_t Warlord = 30;
}  // namespace pick

inline constexpr std::uint8_t kRichHomeworld = 1;
inline constexpr std::uint8_t kPoorHomeworld = 255;

struct GovernmentChoice {
  std::uint8_t value;
  std::string_view phrase;  // "Dictatorship, "
  int cost;
};

struct AbilityLevel {
  std::string_view phrase;  // "+50% Pop, "
  int cost;
  std::int8_t gameValue;  // the level in the game's own units
};

struct AbilityChoice {
  std::size_t byte;
  std::array<AbilityLevel, 3> levels;  // levels 1 (worse), 2 (better), 3 (best); level 0 is normal
};

// A special attribute counts when its byte is non-zero; for byte 15 when it equals value.
struct AttributeChoice {
  std::size_t byte;
  std::string_view phrase;
  int cost;
  std::uint8_t value;  // 0: any non-zero value; otherwise exactly this value
};

extern const std::array<GovernmentChoice, 4> kGovernments;
extern const std::array<AbilityChoice, 9> kAbilities;
extern const std::array<AttributeChoice, 22> kAttributes;  // byte 15 gives two entries, rich and poor

// The sum of the costs of everything the block holds; values the tables do not list cost nothing.
std::int16_t TotalCost(const PicksBlock& picks);

// 100 + 10 x (10 - total cost).
std::int16_t ScoreOf(std::int16_t totalCost);

// The attribute summary ("Democracy, +100% Pop, -0.5 Tax, Telepathic"); stores the score.
std::string DescribePicks(const PicksBlock& picks, std::int16_t& score);

// The designer's running total for a total cost: picks left, then the score with
// its sign, "-3 (+70%)".
std::string ScoreCaption(std::int16_t totalCost);

// Levels to game units, as saved games store the graded abilities: bytes 1 to 9
// converted (a level outside 0 to 3 gives 0), every other byte copied.
PicksBlock PicksToGameValues(const PicksBlock& picks);

}  // namespace vh
