// The game keeps each built-in race spread over fixed places of five data
// files; the race pictures are records of two LBX archives. The places are
// read by the extraction and written by the export, both through one field
// list (TransferEntry in GameTables.cpp).
// Format: docs/formats/race-tables.md
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "base/Bytes.h"
#include "race/RaceRecord.h"
#include "race/RaceTable.h"

namespace vh {

// Which bytes of the record an entry of a table holds.
enum class TableContent { Picks, HomeStar, Rulers, Ships };

// A table of the game at fixed places: the entry of race n is the width bytes at
// first + width * n of the file, the thirteen entries one after another.
struct GameTable {
  std::string_view file;
  std::size_t first;  // where the entry of race 0 begins
  std::size_t width;  // of one entry
  TableContent content;

  constexpr std::size_t Place(std::size_t n) const { return first + width * n; }
  constexpr std::size_t End() const { return Place(kSlotCount); }  // just past the last slot's entry
};

// The race names of the string file: from first on, one after another, each
// ended by one zero byte and at most width bytes with it. They have no fixed
// places: the reader counts the zero bytes.
struct GameNameList {
  std::string_view file;
  std::size_t first;
  std::size_t width;
};

namespace game_table {
inline constexpr GameNameList kRaceNames{"estrings.lbx", 16263, kRaceNameWidth};

// The fields of an entry: their offsets from the entry's start.
inline constexpr std::size_t kHomeStarWidth = 15;  // bytes 0 to 14 of HomeworldName
inline constexpr std::size_t RulerAt(std::size_t r) { return kUsedRulerBytes * r; }
inline constexpr std::size_t ShipAt(std::size_t c, std::size_t s) { return kUsedShipBytes * (kUsedShips * c + s); }

inline constexpr GameTable kPicks{"racestuf.lbx", 6288, kPicksSize, TableContent::Picks};
inline constexpr GameTable kHomeStars{"starname.lbx", 2052, kHomeStarWidth, TableContent::HomeStar};
inline constexpr GameTable kRulers{"racename.lbx", 2052, RulerAt(kUsedRulers), TableContent::Rulers};
inline constexpr GameTable kShips{"shipname.lbx", 2052, ShipAt(kUsedShipClasses, 0), TableContent::Ships};
// In the order the extraction reads them and the export writes them.
inline constexpr GameTable kTables[] = {kPicks, kHomeStars, kRulers, kShips};

static_assert(kPicks.width == 31 && kPicks.Place(1) == 6319 && kPicks.End() == 6691);
static_assert(kHomeStars.Place(1) == 2067 && kHomeStars.End() == 2247);
static_assert(RulerAt(1) == 20 && kRulers.width == 160 && kRulers.End() == 4132);
static_assert(ShipAt(0, 1) == 16 && ShipAt(1, 0) == 128 && kShips.width == 768 && kShips.End() == 12036);

inline int SmallPictureRecord(std::size_t n) { return static_cast<int>(n) + 32; }  // "races.lbx"
inline int LargePictureRecord(std::size_t n) { return static_cast<int>(n) + 15; }  // "racesel.lbx"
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

// The names part of "EStrings.lbx": the names of the thirteen slots, each but the last
// followed by one zero byte. Throws GameTableError for a name that fills its whole field.
Bytes NamesBuffer(const RaceTable& races);

// The entry of race n from the bytes of the table's file into the record: only the
// bytes the entry holds are read, every other byte of the record keeps its value.
// Throws RangeError when the file ends before the entry does.
void TakeTableEntry(const GameTable& table, ByteView file, std::size_t n, RaceRecord& record);

// The record's entry of the table, table.width bytes.
Bytes TableEntry(const GameTable& table, const RaceRecord& record);

// The entries of the slots one after another: the table's bytes from table.first on.
Bytes TableBlock(const GameTable& table, const RaceTable& races);

}  // namespace vh
