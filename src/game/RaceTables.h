// The game keeps each built-in race spread over fixed places of five data
// files; the race pictures are records of two LBX archives. The places are
// read by the extraction and written by the export.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "base/Bytes.h"
#include "race/RaceRecord.h"
#include "race/RaceTable.h"

namespace vh {

// Places of race n in the game's tables.
namespace game_table {
inline constexpr std::size_t RaceNames = 16263;  // "EStrings.lbx": the names, one after another, zero-ended
inline std::size_t Picks(std::size_t n) { return 6288 + kPicksSize * n; }  // "RaceStuf.lbx"
inline constexpr std::size_t kHomeStarWidth = 15;
inline std::size_t HomeStar(std::size_t n) { return 2052 + kHomeStarWidth * n; }            // "StarName.lbx"
inline constexpr std::size_t kRulersWidth = kUsedRulers * kUsedRulerBytes;                  // 160
inline std::size_t Rulers(std::size_t n) { return 2052 + kRulersWidth * n; }                // "RaceName.lbx"
inline constexpr std::size_t kShipsWidth = kUsedShipClasses * kUsedShips * kUsedShipBytes;  // 768
inline std::size_t Ships(std::size_t n) { return 2052 + kShipsWidth * n; }                  // "ShipName.lbx"
inline int SmallPictureRecord(std::size_t n) { return static_cast<int>(n) + 32; }           // "races.lbx"
inline int LargePictureRecord(std::size_t n) { return static_cast<int>(n) + 15; }           // "racesel.lbx"
}  // namespace game_table

// A game table that does not hold what its place must hold.
class GameTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The (n+1)-th name from the start of the race names, with its terminating zero.
// Throws GameTableError for a name longer than 20 characters or one that the end of the
// data cuts short.
Bytes RaceNameFromStrings(ByteView estrings, std::size_t n);

// The table bytes of race n into and out of a record; only the bytes that the tables
// hold are read or written.
void TakePicks(ByteView racestuf, std::size_t n, RaceRecord& record);
void TakeHomeStar(ByteView starname, std::size_t n, RaceRecord& record);
void TakeRulers(ByteView racename, std::size_t n, RaceRecord& record);
void TakeShips(ByteView shipname, std::size_t n, RaceRecord& record);
Bytes RulersBlock(const RaceRecord& record);  // 160 bytes, ruler by ruler
Bytes ShipsBlock(const RaceRecord& record);   // 768 bytes, class by class, name by name

// The names part of "EStrings.lbx": the names of the thirteen slots, each but the last
// followed by one zero byte. Throws GameTableError for a name that fills its whole field.
Bytes NamesBuffer(const RaceTable& races);

}  // namespace vh
