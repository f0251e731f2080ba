/*
 * Moves race fields between a RaceRecord and the fixed-width entries of the game's tables, in
 * memory. TransferEntry picks the fields by the table's content and hands each to Block of an Io
 * object: EntryReader copies entry to record, EntryWriter record to entry, so both directions
 * share one set of offsets. Race names vary in length, so they are found by counting zero bytes
 * instead.
 */
#include "game/GameTables.h"

#include <algorithm>

namespace vh {
namespace {

// The field list, written once: the reader and the writer both walk it. Each
// field is a run of the record's bytes at its offset in the entry.
template <class Io>
void TransferEntry(TableContent content, Io& io, auto& r) {
  namespace at = game_table;
  switch (content) {
    case TableContent::Picks:
      io.Block(0, std::span(r.Picks));
      return;
    case TableContent::HomeStar:
      io.Block(0, std::span(r.HomeworldName).first(at::kHomeStarWidth));
      return;
    case TableContent::Rulers:
      for (std::size_t i = 0; i < kUsedRulers; ++i) {
        io.Block(at::RulerAt(i), std::span(r.RulerNames[i]).first(kUsedRulerBytes));
      }
      return;
    case TableContent::Ships:
      for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
        for (std::size_t s = 0; s < kUsedShips; ++s) {
          // Ships of one class lie together: class 2, ship 3 begins at 16 * (8 * 2 + 3) = 304.
          io.Block(at::ShipAt(c, s), std::span(r.ShipNames[c][s]).first(kUsedShipBytes));
        }
      }
      return;
  }
}

struct EntryWriter {
  MutableBytes out;
  void Block(std::size_t at, ByteView field) { PutBlock(out, at, field); }
};

struct EntryReader {
  ByteView in;
  void Block(std::size_t at, MutableBytes field) { GetBlock(in, at, field); }
};

void PutEntry(const GameTable& table, const RaceRecord& record, MutableBytes entry) {
  EntryWriter writer{entry};
  TransferEntry(table.content, writer, record);
}

}  // namespace

Bytes RaceNameFromStrings(ByteView estrings, std::size_t n) {
  std::size_t at = game_table::kRaceNames.first;
  // The loop's ++at also steps past the n-th zero, so at ends on the first byte of the wanted
  // name; n = 0 skips nothing.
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
    // Tested after the zero check, so a name whose terminator is the last of the width bytes still
    // passes.
    if (name.size() == game_table::kRaceNames.width) {
      throw GameTableError("race name " + std::to_string(n + 1) + " at offset " + std::to_string(at + 1 - name.size()) +
                           " is longer than 20 characters");
    }
  }
}

Bytes NamesBuffer(const RaceTable& races) {
  Bytes buffer;
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    const auto& name = races[slot].RaceName;
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    if (end == name.end()) {
      throw GameTableError("the race name of slot " + std::to_string(slot + 1) + " has no terminating zero");
    }
    buffer.insert(buffer.end(), name.begin(), end);
    // Zeros only separate the names: thirteen slots give twelve zeros, and the caller gets none
    // after the last.
    if (slot + 1 < races.size()) buffer.push_back(0);
  }
  return buffer;
}

void TakeTableEntry(const GameTable& table, ByteView file, std::size_t n, RaceRecord& record) {
  const auto at = table.Place(n);
  // Must precede subspan, which does not check its bounds.
  CheckRange(file.size(), at, table.width);
  EntryReader reader{file.subspan(at, table.width)};
  TransferEntry(table.content, reader, record);
}

Bytes TableEntry(const GameTable& table, const RaceRecord& record) {
  Bytes entry(table.width);
  PutEntry(table, record, entry);
  return entry;
}

Bytes TableBlock(const GameTable& table, const RaceTable& races) {
  Bytes block(table.width * races.size());
  for (std::size_t n = 0; n < races.size(); ++n) {
    // Offsets here count from the block's start, not the file's: slot 2 of the 31-byte picks lands
    // at 62.
    PutEntry(table, races[n], MutableBytes(block).subspan(table.width * n, table.width));
  }
  return block;
}

}  // namespace vh
