/*
 * Carries the slots' race settings into a saved game, first in memory and then on disk.
 * ApplyToSavedGame holds the directory lock while it reads the file, has SavedGameProblem judge
 * it, keeps a copy, lets UpdateSavedGame change the bytes and replaces the file. UpdateSavedGame
 * walks the player records, and FindRaceSlot's answer decides whether a player gets a slot's
 * settings, just the default tree, or ends the walk. SavedGameProblem walks the same records up to
 * the same end mark, so a change to one walk must be made in the other.
 */
#include "game/SavedGame.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/TempFiles.h"
#include "game/SavedGameBackup.h"
#include "lbx/LbxArchive.h"

namespace vh {
namespace {

// A field without a zero byte counts as text over its full width, since find then returns the
// field's end.
std::span<const std::uint8_t> NameText(std::span<const std::uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return field.first(static_cast<std::size_t>(end - field.begin()));
}

// Why a saved game is left alone before anything is written, for the "Apply" message.
class SavedGameRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The check must come first: subspan itself checks nothing, and a range past the end would be
// undefined behaviour.
MutableBytes Place(MutableBytes game, std::size_t offset, std::size_t width) {
  CheckRange(game.size(), offset, width);
  return game.subspan(offset, width);
}

}  // namespace

std::optional<std::string> SavedGameProblem(ByteView game) {
  // The size is compared first, so a file shorter than the signature's end is never read beyond
  // it.
  if (game.size() >= kLbxSignatureOffset + std::size(kLbxSignature) &&
      std::equal(std::begin(kLbxSignature), std::end(kLbxSignature), game.begin() + kLbxSignatureOffset)) {
    return "it is one of the game's LBX archives, not a saved game";
  }
  const auto tooShort = [&](std::size_t end) -> std::optional<std::string> {
    return "it is " + std::to_string(game.size()) + " bytes long and ends inside the player records, which reach to " +
           std::to_string(end);
  };
  for (std::size_t i = 0; i < kMaxPlayers; ++i) {
    const auto player = kPlayerRecordsOffset + kPlayerRecordSize * i;
    const auto name = player + player_offset::RaceName;
    // The name field is checked before the whole record because an empty name ends the players,
    // and the file may stop right after that field. The second player's name starts at 109070 +
    // 3753 + 21 = 112844, so with a 21-byte field 112865 bytes are enough when it is empty;
    // otherwise the record must be complete.
    if (game.size() < name + kRaceNameWidth) return tooShort(name + kRaceNameWidth);
    if (game[name] == 0) {
      if (i == 0) return std::string("it is not a saved game: its first player record has no race name");
      break;
    }
    if (game.size() < player + kPlayerRecordSize) return tooShort(player + kPlayerRecordSize);
    if (auto problem = NameTextProblem(game.subspan(name, kRaceNameTextWidth))) {
      return "it is not a saved game: player " + std::to_string(i + 1) + "'s race name " + *problem;
    }
  }
  return std::nullopt;
}

std::int16_t FindRaceSlot(std::span<const std::uint8_t> raceNameField, const RaceTable& races) {
  if (raceNameField.empty() || raceNameField[0] == 0) return kEndOfPlayers;
  const auto wanted = NameText(raceNameField);
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    const auto name = NameText(races[slot].RaceName);
    // With both ends given, equal also compares the lengths, so a name that only begins like a
    // slot's name does not match. Letter case counts.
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
  // The first copy goes out before the loop changes values, so the added ability shows up in the
  // second copy alone.
  PutBlock(out, 0, values);
  for (const auto ability : {pick::Warlord, pick::Cybernetic, pick::FantasticTraders, pick::StealthyShips}) {
    // Only the first ability still at zero is set. With warlord already chosen and cybernetic not,
    // cybernetic becomes 1 and the later two stay as they are.
    if (values[ability] == 0) {
      values[ability] = kAddedAbility;
      break;
    }
  }
  PutBlock(out, at::SecondPicks - at::Picks, values);
}

SavedGameUpdate UpdateSavedGame(MutableBytes game, const RaceTable& races, const TechTreeBlock& defaultTree,
                                bool normalize) {
  namespace at = player_offset;
  SavedGameUpdate update;
  for (std::size_t i = 0; i < kMaxPlayers; ++i) {
    const auto player = kPlayerRecordsOffset + kPlayerRecordSize * i;
    const auto raceName = Place(game, player + at::RaceName, kRaceNameWidth);
    const auto slot = FindRaceSlot(raceName, races);
    if (slot == kEndOfPlayers) break;
    // The reference stays valid for this turn only: the next emplace_back may move the elements.
    auto& told = update.players.emplace_back(PlayerUpdate{i, FixedTextToString(raceName)});
    const auto technologies = Place(game, player + at::Technologies, kTechStatusCount);
    if (slot == kNoSlot) {
      ApplyTechTree(technologies, defaultTree);
      continue;
    }
    const auto& race = races[static_cast<std::size_t>(slot)];
    // Read before the objective is written below, because the picks step still needs the answer
    // that the file gave.
    const bool keepPlayer = GetU8(game, player + at::Objective) == kKeepPlayerObjective;
    told.slot = static_cast<std::size_t>(slot);
    told.keptItsOwn = keepPlayer;
    if (!keepPlayer) {
      if (race.Personality != kNoneChosen) PutU8(game, player + at::Personality, race.Personality);
      if (race.Objective != kNoneChosen) PutU8(game, player + at::Objective, race.Objective);
    }
    // The tree is applied even to a player who keeps personality, objective and picks.
    ApplyTechTree(technologies, race.UseDefaultTree != 0 ? defaultTree : race.CustomTree);
    if (!keepPlayer && normalize) WriteSavedPicks(Place(game, player + at::Picks, kSavedPicksWidth), race.Picks);
  }
  return update;
}

std::optional<SavedGameUpdate> ApplyToSavedGame(const Workspace& ws, const std::string& path, const RaceTable& races,
                                                const TechTreeBlock& defaultTree, std::int16_t normalize) {
  std::string failure = "Error modifying saved game: " + Quoted(path);
  std::optional<SavedGameUpdate> done;
  {
    HourglassScope hourglass(ws.ui);
    const auto file = ws.Resolve(path);
    try {
      // A saved game lies in its game's directory, whose files another run may be writing.
      std::optional<GameDirectoryLock> writing;
      // A failure to get the lock becomes a refusal, so its own words reach the message.
      try {
        writing.emplace(file.parent_path(), ws.lockWait);
      } catch (const std::runtime_error& error) {
        throw SavedGameRefusal(error.what());
      }
      // What a run ended half-way left of this saved game's write goes, under the lock.
      const auto name = PathToUtf8(file.filename());
      RemoveLeftoverTempFiles(file.parent_path(), [&](std::string_view leftover) { return leftover == name; });
      auto game = ReadFileBytes(file, kMaxSavedGameSize);
      // Judged before the backup, so a file that is refused leaves no copy behind.
      if (const auto problem = SavedGameProblem(game)) throw SavedGameRefusal(*problem);
      try {
        BackUpSavedGame(ws, file, game, std::chrono::system_clock::now());
      } catch (const FileError& error) {
        throw SavedGameRefusal(std::string("the copy of it as it was cannot be kept: ") + error.what());
      }
      // Works on the bytes in memory; if it throws, the write below is skipped and the file stays
      // as it was.
      auto update = UpdateSavedGame(game, races, defaultTree, normalize != 0);
      WriteFileAtomic(file, game);
      // Set only once the write has returned, so an empty done means failure in the messages
      // below.
      done = std::move(update);
    } catch (const SavedGameRefusal& refusal) {
      failure += ": " + std::string(refusal.what());
    } catch (const std::exception& error) {
      failure += ": " + CauseAfter(error, file);
    }
  }
  if (done && done->AnyRaceMatched()) {
    ws.ui.Inform("Apply", "You're saved game has been modified!\n" + PlayerUpdateLines(*done));
  } else if (done) {
    ws.ui.Warn("Apply", "No player's race in " + Quoted(path) +
                            " is a slot's race: each player got only the default tree.\n" + PlayerUpdateLines(*done));
  } else {
    ws.ui.Warn("Apply", failure);
  }
  return done;
}

}  // namespace vh
