#include "game/SavedGame.h"

#include <algorithm>

#include "base/Files.h"

namespace vh {
namespace {

// Saved games are a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxSavedGameSize = 16u << 20;

std::span<const std::uint8_t> NameText(std::span<const std::uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return field.first(static_cast<std::size_t>(end - field.begin()));
}

MutableBytes Place(MutableBytes game, std::size_t offset, std::size_t width) {
  CheckRange(game.size(), offset, width);
  return game.subspan(offset, width);
}

}  // namespace

std::int16_t FindRaceSlot(std::span<const std::uint8_t> raceNameField, const RaceTable& races) {
  if (raceNameField.empty() || raceNameField[0] == 0) return kEndOfPlayers;
  const auto wanted = NameText(raceNameField);
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    const auto name = NameText(races[slot].RaceName);
    if (std::equal(wanted.begin(), wanted.end(), name.begin(), name.end())) return static_cast<std::int16_t>(slot);
  }
  return kNoSlot;
}

void ApplyTechTree(MutableBytes technologies, const TechTreeBlock& tree) {
  CheckRange(technologies.size(), 0, kTechStatusCount);
  for (std::size_t t = 0; t + 1 < kTechStatusCount; ++t) {
    if (tree.Status[t] == kTechOffTree) technologies[t] = kTechCleared;
  }
}

void WriteSavedPicks(MutableBytes out, const PicksBlock& picks) {
  namespace at = player_offset;
  auto values = PicksToGameValues(picks);
  PutBlock(out, 0, values);
  for (const auto ability : {pick::Warlord, pick::Cybernetic, pick::FantasticTraders, pick::StealthyShips}) {
    if (values[ability] == 0) {
      values[ability] = kAddedAbility;
      break;
    }
  }
  PutBlock(out, at::SecondPicks - at::Picks, values);
}

void UpdateSavedGame(MutableBytes game, const RaceTable& races, const TechTreeBlock& defaultTree, bool normalize) {
  namespace at = player_offset;
  for (std::size_t i = 0; i < kMaxPlayers; ++i) {
    const auto player = kPlayerRecordsOffset + kPlayerRecordSize * i;
    const auto slot = FindRaceSlot(Place(game, player + at::RaceName, kRaceNameWidth), races);
    if (slot == kEndOfPlayers) break;
    const auto technologies = Place(game, player + at::Technologies, kTechStatusCount);
    if (slot == kNoSlot) {
      ApplyTechTree(technologies, defaultTree);
      continue;
    }
    const auto& race = races[static_cast<std::size_t>(slot)];
    const bool keepPlayer = GetU8(game, player + at::Objective) == kKeepPlayerObjective;
    if (!keepPlayer) {
      if (race.Personality != kNoneChosen) PutU8(game, player + at::Personality, race.Personality);
      if (race.Objective != kNoneChosen) PutU8(game, player + at::Objective, race.Objective);
    }
    ApplyTechTree(technologies, race.UseDefaultTree != 0 ? defaultTree : race.CustomTree);
    if (!keepPlayer && normalize) WriteSavedPicks(Place(game, player + at::Picks, kSavedPicksWidth), race.Picks);
  }
}

void ApplyToSavedGame(const Workspace& ws, const std::string& path, const RaceTable& races,
                      const TechTreeBlock& defaultTree, std::int16_t normalize) {
  bool done = false;
  {
    HourglassScope hourglass(ws.ui);
    try {
      const auto file = ws.Resolve(path);
      auto game = ReadFileBytes(file, kMaxSavedGameSize);
      UpdateSavedGame(game, races, defaultTree, normalize != 0);
      WriteFileAtomic(file, game);
      done = true;
    } catch (const std::exception&) {
    }
  }
  if (done) {
    ws.ui.Inform("Apply", "You're saved game has been modified!");
  } else {
    ws.ui.Warn("Apply", "Error modifying saved game: " + Quoted(path));
  }
}

}  // namespace vh
