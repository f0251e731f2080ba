// The sample's race tables: invented names made of syllables, and picks chosen
// by a fixed rule per race. Nothing here comes from the game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/SampleGame.h"

namespace vh {
namespace {

constexpr std::string_view kSyllables[] = {"ka",  "vor", "lin", "dra",  "quel", "mo",  "tash", "ri",
                                           "zen", "bo",  "ul",  "thar", "ne",   "sko", "wy",   "ga",
                                           "fen", "il",  "cor", "ax",   "pel",  "du",  "rok",  "se"};
constexpr std::size_t kSyllableCount = std::size(kSyllables);

// A small fixed sequence of numbers per seed (a linear congruential generator).
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }

 private:
  std::uint32_t state_;
};

std::string Word(Sequence& sequence, std::size_t syllables, std::size_t maxLength) {
  std::string word;
  for (std::size_t i = 0; i < syllables; ++i) {
    const auto syllable = kSyllables[sequence.Next() % kSyllableCount];
    if (word.size() + syllable.size() > maxLength) break;
    word += syllable;
  }
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

constexpr std::string_view kShipClassWords[6] = {"Scout", "Lance", "Ward", "Arc", "Bastion", "Throne"};

PicksBlock SamplePicks(int n) {
  PicksBlock picks{};
  picks[pick::Government] = kGovernments[static_cast<std::size_t>(n * 3) % kGovernments.size()].value;
  picks[pick::FirstAbility + static_cast<std::size_t>(n * 2) % 9] = static_cast<std::uint8_t>(1 + n % 3);
  picks[pick::FirstAbility + static_cast<std::size_t>(n * 5 + 3) % 9] = static_cast<std::uint8_t>(1 + (n + 1) % 3);
  for (const int step : {7 * n, 11 * n + 4}) {
    const auto byte = pick::FirstAttribute + static_cast<std::size_t>(step) % 21;
    picks[byte] = byte == pick::Richness ? (n % 2 == 0 ? kRichHomeworld : kPoorHomeworld) : 1;
  }
  return picks;
}

}  // namespace

SampleRace SampleGameRace(int n) {
  Sequence sequence(static_cast<std::uint32_t>(n) + 1);
  SampleRace race;
  race.name = std::string(kSampleRaceNames.at(static_cast<std::size_t>(n)));
  race.homeStar = Word(sequence, 2, 14);
  for (auto& ruler : race.rulers) {
    // One word at a time: the operands of + may be evaluated in either order,
    // and the sample game must be the same whichever compiler built it.
    const auto family = Word(sequence, 2, 9);
    ruler = Word(sequence, 2, 9) + " " + family;
  }
  for (std::size_t c = 0; c < race.ships.size(); ++c) {
    for (auto& ship : race.ships[c]) ship = std::string(kShipClassWords[c]) + " " + Word(sequence, 2, 7);
  }
  race.picks = SamplePicks(n);
  return race;
}

const std::array<SamplePlayer, 8> kSamplePlayers = {{
    {"Mrrshan", 0, 100},  // the player at the keyboard
    {"Alkari", 2, 1},
    {"Human", 4, 3},
    {"Trilarian", 1, 5},
    {"Vorquel", 3, 2},  // a race no slot has
    {"", 0, 0},         // the end of the players
    {"Klackon", 5, 4},  // after the end: never looked at
    {"Sakkra", 2, 0},
}};

}  // namespace vh
