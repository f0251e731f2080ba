// The check that a file is a saved game before "&Apply..." writes it: on any bytes
// it gives an answer, never an exception; what it lets through has the players the
// game writes, said again here field by field, and takes the whole update without
// a range error; what it refuses it gives a reason for.
#include <algorithm>

#include "FuzzSupport.h"
#include "game/SavedGame.h"
#include "race/Picks.h"
#include "techtree/DefaultTechTree.h"

namespace vh {
namespace {

bool IsNameField(ByteView field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return end != field.end() && std::none_of(field.begin(), end, [](std::uint8_t c) { return c < 0x20 || c == 0x7F; });
}

bool AreGameValues(ByteView picks) {
  if (picks[pick::Government] > 7) return false;
  for (const auto& ability : kAbilities) {
    const int value = static_cast<std::int8_t>(picks[ability.byte]);
    if (value < std::min(0, int{ability.levels[0].gameValue}) ||
        value > std::max(0, int{ability.levels[2].gameValue})) {
      return false;
    }
  }
  const auto richness = picks[pick::Richness];
  return richness == 0 || richness == kRichHomeworld || richness == kPoorHomeworld;
}

// The players of an accepted saved game, as the game writes them.
void CheckAccepted(ByteView game) {
  namespace at = player_offset;
  std::size_t players = 0;
  for (; players < kMaxPlayers; ++players) {
    const auto player = kPlayerRecordsOffset + kPlayerRecordSize * players;
    VH_FUZZ_CHECK(player + at::RaceName + kRaceNameWidth <= game.size());
    if (game[player + at::RaceName] == 0) break;
    VH_FUZZ_CHECK(player + kPlayerRecordSize <= game.size());
    const auto record = game.subspan(player, kPlayerRecordSize);
    VH_FUZZ_CHECK(IsNameField(record.subspan(at::LeaderName, kLeaderNameWidth)));
    VH_FUZZ_CHECK(IsNameField(record.subspan(at::RaceName, kRaceNameWidth)));
    VH_FUZZ_CHECK(record[at::Objective] <= kHighestObjective || record[at::Objective] == kKeepPlayerObjective);
    VH_FUZZ_CHECK(AreGameValues(record.subspan(at::Picks, kPicksSize)));
    VH_FUZZ_CHECK(AreGameValues(record.subspan(at::SecondPicks, kPicksSize)));
  }
  VH_FUZZ_CHECK(players > 0);
  // Every place the update reads or writes lies within the data.
  Bytes copy(game.begin(), game.end());
  RaceTable races{};  // the first player's race in a slot, so that a matched player is written too
  const auto firstRace = game.subspan(kPlayerRecordsOffset + at::RaceName, kRaceNameWidth);
  std::copy(firstRace.begin(), firstRace.end(), races[0].RaceName.begin());
  UpdateSavedGame(copy, races, MakeDefaultTechTree(), true);
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto game = vh::fuzz::Input(data, size);
  const auto problem = vh::SavedGameProblem(game);
  if (problem) {
    VH_FUZZ_CHECK(problem->rfind("it is ", 0) == 0);
  } else {
    vh::CheckAccepted(game);
  }
  return 0;
}
