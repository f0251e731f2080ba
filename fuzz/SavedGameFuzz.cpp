// The saved-game update ("&Apply..."): on any bytes, it changes only the places it
// writes in the players it matches, clears technologies only, gives the same
// result when applied twice, and through the file either replaces the saved game
// with the complete update or leaves it as it was.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/SampleGame.h"
#include "game/SavedGame.h"
#include "support/RaceFixtures.h"
#include "techtree/DefaultTechTree.h"

namespace vh {
namespace {

using namespace fuzz;

// The sample game's races, with each kind of choice: no personality, a tree of its own.
const RaceTable& Slots() {
  static const RaceTable races = [] {
    RaceTable table{};
    for (std::size_t n = 0; n < kSlotCount; ++n) {
      const auto sample = SampleGameRace(static_cast<int>(n));
      auto& race = table[n];
      if (!SetFixedText(race.RaceName, sample.name)) throw std::runtime_error("a text that the field cannot hold");
      race.Picks = sample.picks;
      race.Personality = static_cast<std::uint8_t>(n % 7);
      race.Objective = static_cast<std::uint8_t>(n % 6);
      race.UseDefaultTree = 1;
    }
    table[0].Personality = kNoneChosen;
    table[5].UseDefaultTree = 0;
    table[5].CustomTree = test::MakeRace().CustomTree;
    table[12].Objective = kNoneChosen;
    return table;
  }();
  return races;
}

const TechTreeBlock& DefaultTree() {
  static const TechTreeBlock tree = [] {
    auto made = MakeDefaultTechTree();
    for (std::size_t t = 0; t < kTechStatusCount; t += 5) made.Status[t] = kTechOffTree;
    return made;
  }();
  return tree;
}

// The players the update looks at: those before the first whose race name begins with a zero.
std::size_t PlayersLookedAt(ByteView game) {
  std::size_t players = 0;
  while (players < kMaxPlayers) {
    const auto at = kPlayerRecordsOffset + kPlayerRecordSize * players + player_offset::RaceName;
    if (at >= game.size() || game[at] == 0) break;
    ++players;
  }
  return players;
}

// The places of a player record the update may write, in order.
struct Place {
  std::size_t offset;
  std::size_t width;
};
std::vector<Place> WrittenPlaces(bool normalize) {
  namespace p = player_offset;
  std::vector<Place> places = {{p::Personality, 2}, {p::Technologies, kTechStatusCount - 1}};
  if (normalize) places.push_back({p::Picks, 2 * kPicksSize});
  return places;
}
std::optional<Bytes> Update(ByteView original, bool normalize) {
  Bytes game(original.begin(), original.end());
  try {
    UpdateSavedGame(game, Slots(), DefaultTree(), normalize);
  } catch (const RangeError&) {
    return std::nullopt;
  }
  return game;
}

// Only the places written in the players looked at differ; technologies are only cleared.
void CheckUpdate(ByteView original, const Bytes& game, bool normalize) {
  VH_FUZZ_CHECK(game.size() == original.size());
  const auto players = PlayersLookedAt(original);
  // A place of a player that matches no slot may lie past the end of the data.
  const auto within = [&](std::size_t offset) { return std::min(offset, original.size()); };
  std::size_t unchangedFrom = 0;
  for (std::size_t i = 0; i < players; ++i) {
    const auto player = kPlayerRecordsOffset + kPlayerRecordSize * i;
    for (const auto& place : WrittenPlaces(normalize)) {
      const auto at = within(player + place.offset);
      VH_FUZZ_CHECK(SameBytes(ByteView(game).subspan(unchangedFrom, at - unchangedFrom),
                              original.subspan(unchangedFrom, at - unchangedFrom)));
      unchangedFrom = within(at + place.width);
    }
    const auto technologies = player + player_offset::Technologies;
    for (std::size_t t = 0; t + 1 < kTechStatusCount; ++t) {
      VH_FUZZ_CHECK(game[technologies + t] == original[technologies + t] || game[technologies + t] == 0);
    }
  }
  VH_FUZZ_CHECK(SameBytes(ByteView(game).subspan(unchangedFrom), original.subspan(unchangedFrom)));
  // Applied twice, the same.
  VH_FUZZ_CHECK(Update(game, normalize) == game);
}

void CheckFile(ByteView original, std::optional<Bytes> updated) {
  // A file that cannot be a saved game is refused whole.
  if (SavedGameProblem(original)) updated.reset();
  const auto path = WriteScratch("SAVE1.GAM", original);
  QuietUserInterface ui;
  const Workspace ws{ui, ScratchDir(), ScratchDir()};
  const auto done = ApplyToSavedGame(ws, PathToUtf8(path), Slots(), DefaultTree(), 1);
  VH_FUZZ_CHECK(ui.messages.size() == 1 && ui.messages[0].title == "Apply");
  VH_FUZZ_CHECK(done.has_value() == updated.has_value());
  // Success is told only where a player took a slot's race; else the update warns.
  VH_FUZZ_CHECK((ui.messages[0].icon == MessageIcon::Information) == (done && done->AnyRaceMatched()));
  VH_FUZZ_CHECK(ReadScratch(path) == (updated ? *updated : Bytes(original.begin(), original.end())));
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto original = vh::fuzz::Input(data, size);
  std::optional<vh::Bytes> normalized;
  for (const bool normalize : {false, true}) {
    const auto game = vh::Update(original, normalize);
    if (game) vh::CheckUpdate(original, *game, normalize);
    if (normalize) normalized = game;
  }
  vh::CheckFile(original, normalized);
  return 0;
}
