/*
 * Translates between the byte layout of the game's race tables and the fields of a RaceRecord. The
 * Take functions read one race for the extraction, while RulersBlock, ShipsBlock and NamesBuffer
 * build the same layouts for writing, so a change to one direction needs the matching change in
 * the other. Race names vary in length and must be found by walking over zeros; the other tables
 * have fixed widths and computed offsets.
 */
#include "game/RaceTables.h"

#include <algorithm>

namespace vh {

Bytes RaceNameFromStrings(ByteView estrings, std::size_t n) {
  std::size_t at = game_table::RaceNames;
  // Counts n zeros, and the ++at after each leaves at on the byte following it. For n = 2 the walk
  // stops just past the second zero; for n = 0 it does not run.
  for (std::size_t skipped = 0; skipped < n; ++at) {
    if (at >= estrings.size()) {
      throw GameTableError("the race names end at " + std::to_string(estrings.size()) + " before name " +
                           std::to_string(n + 1));
    }
    if (estrings[at] == 0) ++skipped;
  }
  Bytes name;
  for (;; ++at) {
    if (at >= estrings.size()) {
      throw GameTableError("race name " + std::to_string(n + 1) + " is cut short by the end of the file at " +
                           std::to_string(estrings.size()));
    }
    name.push_back(estrings[at]);
    if (estrings[at] == 0) return name;
    // Comes after the zero test, so a name whose zero is the last byte of the width still passes.
    if (name.size() == kRaceNameWidth) {
      throw GameTableError("race name " + std::to_string(n + 1) + " at offset " + std::to_string(at + 1 - name.size()) +
                           " is longer than 20 characters");
    }
  }
}

void TakePicks(ByteView racestuf, std::size_t n, RaceRecord& record) {
  GetBlock(racestuf, game_table::Picks(n), record.Picks);
}

void TakeHomeStar(ByteView starname, std::size_t n, RaceRecord& record) {
  GetBlock(starname, game_table::HomeStar(n), std::span(record.HomeworldName).first(game_table::kHomeStarWidth));
}

void TakeRulers(ByteView racename, std::size_t n, RaceRecord& record) {
  const auto at = game_table::Rulers(n);
  // Checks the whole block before the first copy, so a table that is too short does not leave half
  // the rulers replaced.
  CheckRange(racename.size(), at, game_table::kRulersWidth);
  for (std::size_t r = 0; r < kUsedRulers; ++r) {
    GetBlock(racename, at + kUsedRulerBytes * r, std::span(record.RulerNames[r]).first(kUsedRulerBytes));
  }
}

void TakeShips(ByteView shipname, std::size_t n, RaceRecord& record) {
  const auto at = game_table::Ships(n);
  CheckRange(shipname.size(), at, game_table::kShipsWidth);
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) {
      // Names lie class by class: with 8 names of 16 bytes, class 2, name 3 starts at 16 * (8 * 2
      // + 3) = 304 within the block. ShipsBlock uses the same formula.
      GetBlock(shipname, at + kUsedShipBytes * (kUsedShips * c + s),
               std::span(record.ShipNames[c][s]).first(kUsedShipBytes));
    }
  }
}

Bytes RulersBlock(const RaceRecord& record) {
  Bytes block(game_table::kRulersWidth);
  for (std::size_t r = 0; r < kUsedRulers; ++r) {
    PutBlock(block, kUsedRulerBytes * r, std::span(record.RulerNames[r]).first(kUsedRulerBytes));
  }
  return block;
}

Bytes ShipsBlock(const RaceRecord& record) {
  Bytes block(game_table::kShipsWidth);
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) {
      PutBlock(block, kUsedShipBytes * (kUsedShips * c + s), std::span(record.ShipNames[c][s]).first(kUsedShipBytes));
    }
  }
  return block;
}

Bytes NamesBuffer(const RaceTable& races) {
  Bytes buffer;
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    const auto& name = races[slot].RaceName;
    // Only the bytes before the first zero count; leftovers behind it in the field are not
    // exported.
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    if (end == name.end()) {
      throw GameTableError("the race name of slot " + std::to_string(slot + 1) + " has no terminating zero");
    }
    buffer.insert(buffer.end(), name.begin(), end);
    if (slot + 1 < races.size()) buffer.push_back(0);
  }
  return buffer;
}

}  // namespace vh
