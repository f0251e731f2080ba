// The game's race tables as the extraction reads them: the race names of
// "EStrings.lbx" and the picks, home star, ruler and ship tables, on any bytes.
// What is read comes back out of the export's writers as the same bytes.
#include "FuzzSupport.h"
#include "game/GameTables.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

using namespace fuzz;

// The names part of the file, when all thirteen names read: it is what the export writes back.
void CheckNames(ByteView estrings) {
  RaceTable races{};
  std::size_t end = game_table::kRaceNames.first;
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    Bytes name;
    try {
      name = RaceNameFromStrings(estrings, n);
    } catch (const GameTableError&) {
      return;
    }
    VH_FUZZ_CHECK(!name.empty() && name.size() <= kRaceNameWidth && name.back() == 0);
    VH_FUZZ_CHECK(std::count(name.begin(), name.end(), std::uint8_t{0}) == 1);
    // The names follow each other, each ended by its zero.
    VH_FUZZ_CHECK(SameBytes(name, estrings.subspan(end, name.size())));
    end += name.size();
    std::copy(name.begin(), name.end(), races[n].RaceName.begin());
  }
  // The export writes the names without the last one's zero, which is the first byte after them.
  const auto names = NamesBuffer(races);
  VH_FUZZ_CHECK(
      SameBytes(names, estrings.subspan(game_table::kRaceNames.first, end - 1 - game_table::kRaceNames.first)));
}

// Each table's entry of race n into a record and back out, the record's other bytes untouched.
void CheckTables(ByteView file, std::size_t n) {
  static const auto before = test::MakeRace();
  for (const auto& table : game_table::kTables) {
    auto record = before;
    try {
      TakeTableEntry(table, file, n, record);
    } catch (const RangeError&) {
      continue;
    }
    VH_FUZZ_CHECK(SameBytes(TableEntry(table, record), file.subspan(table.Place(n), table.width)));
    VH_FUZZ_CHECK(record.HomeworldName.back() == before.HomeworldName.back());
    VH_FUZZ_CHECK(record.RulerNames[kUsedRulers] == before.RulerNames[kUsedRulers]);
    VH_FUZZ_CHECK(record.ShipNames[kUsedShipClasses] == before.ShipNames[kUsedShipClasses]);
    VH_FUZZ_CHECK(record.RaceName == before.RaceName && record.CustomTree == before.CustomTree &&
                  record.SmallPicPath == before.SmallPicPath);
  }
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = vh::fuzz::Input(data, size);
  vh::CheckNames(file);
  for (std::size_t n = 0; n < vh::kSlotCount; ++n) vh::CheckTables(file, n);
  return 0;
}
