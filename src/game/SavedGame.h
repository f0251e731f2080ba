// The races of the slots reach a game under way through its saved game
// (".gam"): personality, objective, technology tree and, with normalization on,
// the picks of every player whose race name matches a slot.
// Format: docs/formats/saved-game.md
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/Workspace.h"
#include "game/SavedGameUpdate.h"
#include "race/RaceTable.h"
#include "techtree/TechTreeBlock.h"

namespace vh {

// Player records of a saved game: up to eight, one after another.
inline constexpr std::size_t kPlayerRecordsOffset = 109070;  // 0x1AA0E
inline constexpr std::size_t kPlayerRecordSize = 3753;       // 0xEA9
inline constexpr std::size_t kMaxPlayers = 8;

// Places within a player record.
namespace player_offset {
inline constexpr std::size_t Unread = 0;     // 21 bytes the update skips
inline constexpr std::size_t RaceName = 21;  // 21 bytes, zero-terminated
inline constexpr std::size_t Personality = 39;
inline constexpr std::size_t Objective = 40;
inline constexpr std::size_t Technologies = 279;  // 213 bytes, one per technology
inline constexpr std::size_t Picks = 2207;        // 31 bytes in game units
inline constexpr std::size_t SecondPicks = 2238;  // the same with one ability added
}  // namespace player_offset
inline constexpr std::size_t kUnreadWidth = 21;
static_assert(player_offset::RaceName == player_offset::Unread + kUnreadWidth);
// The race name field reaches over the personality and objective bytes, which the
// update writes: the name's text is judged only below them.
inline constexpr std::size_t kRaceNameTextWidth = player_offset::Personality - player_offset::RaceName;  // 18
static_assert(player_offset::SecondPicks == player_offset::Picks + kPicksSize);
// Both copies of the picks, as WriteSavedPicks writes them.
inline constexpr std::size_t kSavedPicksWidth = player_offset::SecondPicks + kPicksSize - player_offset::Picks;  // 62

// The technology byte of a technology off the tree, and the game value of the
// ability that the second copy of the picks adds.
inline constexpr std::uint8_t kTechCleared = 0;
inline constexpr std::uint8_t kAddedAbility = 1;

// Saved games are a few hundred kilobytes; anything far larger is not one.
inline constexpr std::uintmax_t kMaxSavedGameSize = 16u << 20;

// Why the bytes cannot be a saved game, in words for the player: an LBX archive
// (its signature), too short for the whole record of every player the update
// would look at (those before the first empty race name), no player at all, or a
// race name that is no text (NameTextProblem) below the personality byte. Every
// byte the update writes or skips may hold any value. None when they can be one.
std::optional<std::string> SavedGameProblem(ByteView game);

// An objective byte of 100 marks a player whose personality, objective and picks stay as they are.
inline constexpr std::uint8_t kKeepPlayerObjective = 100;

// FindRaceSlot's answers besides a slot number.
inline constexpr std::int16_t kNoSlot = -1;
inline constexpr std::int16_t kEndOfPlayers = -100;

// The first slot whose race name equals the field's text exactly; kNoSlot when none
// does, kEndOfPlayers when the field's first byte is zero.
std::int16_t FindRaceSlot(std::span<const std::uint8_t> raceNameField, const RaceTable& races);

// Clears each of the 213 technology bytes whose technology is off the tree (status 0);
// byte 212 and technologies of any other status keep their value.
void ApplyTechTree(MutableBytes technologies, const TechTreeBlock& tree);

// Writes the picks in game units into the 31 bytes of out, then a second copy into the
// next 31 bytes with one ability added (warlord, else cybernetic, else fantastic
// traders, else stealthy ships, else none).
void WriteSavedPicks(MutableBytes out, const PicksBlock& picks);

// The whole update, in memory; returns what each player got. Throws RangeError
// when the data is too short for a place that it reads or writes; the data is
// then partly updated and must be dropped.
SavedGameUpdate UpdateSavedGame(MutableBytes game, const RaceTable& races, const TechTreeBlock& defaultTree,
                                bool normalize);

// "&Apply...": updates the saved game at path and reports the outcome, each
// player's part in it included (PlayerUpdateLines); when no player's race is a
// slot's, a warning says so instead of the notice. A file that cannot be a saved
// game (SavedGameProblem) is refused with its reason. Before the update the saved
// game as it was is kept (BackUpSavedGame); the file is then either left as it
// was or replaced by the complete update. What it did when it was updated.
std::optional<SavedGameUpdate> ApplyToSavedGame(const Workspace& ws, const std::string& path, const RaceTable& races,
                                                const TechTreeBlock& defaultTree, std::int16_t normalize);

}  // namespace vh
