// The check that a file is a saved game before "&Apply..." writes it: on any bytes
// it gives an answer, never an exception; what it lets through has players whose
// race names are text, said again here, and takes the whole update without a
// range error; what it refuses it gives a reason for.
#include <algorithm>

#include "FuzzSupport.h"
#include "game/SavedGame.h"
#include "techtree/DefaultTechTree.h"

namespace vh {
namespace {

// Text as a name holds it: no control character but the tab before the first zero.
bool IsNameText(ByteView bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return std::none_of(bytes.begin(), end, [](std::uint8_t c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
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
    VH_FUZZ_CHECK(IsNameText(record.subspan(at::RaceName, kRaceNameTextWidth)));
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
