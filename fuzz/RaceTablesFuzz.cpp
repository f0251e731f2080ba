// The game's race tables as the extraction reads them: the race names of
// "EStrings.lbx" and the picks, home star, ruler and ship tables, on any bytes.
// What is read comes back out of the export's writers as the same bytes.
#include "FuzzSupport.h"
#include "game/RaceTables.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

using namespace fuzz;

// The names part of the file, when all thirteen names read: it is what the export writes back.
void CheckNames(ByteView estrings) {
  RaceTable races{};
  std::size_t end = game_table::RaceNames;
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
  VH_FUZZ_CHECK(SameBytes(names, estrings.subspan(game_table::RaceNames, end - 1 - game_table::RaceNames)));
}

template <typename Take>
bool Taken(Take take, ByteView file, std::size_t n, RaceRecord& record) {
  try {
    take(file, n, record);
    return true;
  } catch (const RangeError&) {
    return false;
  }
}

// Each table's bytes of race n into a record and back out, the record's other bytes untouched.
void CheckTables(ByteView file, std::size_t n) {
  static const auto before = test::MakeRace();
  auto record = before;
  if (Taken(TakePicks, file, n, record)) {
    VH_FUZZ_CHECK(SameBytes(record.Picks, file.subspan(game_table::Picks(n), kPicksSize)));
  }
  if (Taken(TakeHomeStar, file, n, record)) {
    const auto star = ByteView(record.HomeworldName);
    VH_FUZZ_CHECK(SameBytes(star.first(game_table::kHomeStarWidth),
                            file.subspan(game_table::HomeStar(n), game_table::kHomeStarWidth)));
    VH_FUZZ_CHECK(record.HomeworldName.back() == before.HomeworldName.back());
  }
  if (Taken(TakeRulers, file, n, record)) {
    VH_FUZZ_CHECK(SameBytes(RulersBlock(record), file.subspan(game_table::Rulers(n), game_table::kRulersWidth)));
    VH_FUZZ_CHECK(record.RulerNames[kUsedRulers] == before.RulerNames[kUsedRulers]);
  }
  if (Taken(TakeShips, file, n, record)) {
    VH_FUZZ_CHECK(SameBytes(ShipsBlock(record), file.subspan(game_table::Ships(n), game_table::kShipsWidth)));
    VH_FUZZ_CHECK(record.ShipNames[kUsedShipClasses] == before.ShipNames[kUsedShipClasses]);
  }
  VH_FUZZ_CHECK(record.RaceName == before.RaceName && record.CustomTree == before.CustomTree &&
                record.SmallPicPath == before.SmallPicPath);
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = vh::fuzz::Input(data, size);
  vh::CheckNames(file);
  for (std::size_t n = 0; n < vh::kSlotCount; ++n) vh::CheckTables(file, n);
  return 0;
}
