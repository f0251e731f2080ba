#include "support/RaceFixtures.h"

#include <stdexcept>
#include <string>

#include "base/FixedText.h"

namespace vh::test {
namespace {

// The fixtures serve the fuzz targets too, which have no test framework: a
// text a field cannot hold is a fault of the fixture itself.
void Must(bool stored) {
  if (!stored) throw std::logic_error("a text of the race fixture cannot be stored in its field");
}

}  // namespace

RaceRecord MakeRace(std::string_view name, std::string_view homeworld) {
  RaceRecord r;
  r.Version = kRaceFileVersion;
  Must(SetFixedText(r.RaceName, name));
  r.Picks[pick::Government] = 4;
  r.Picks[1] = 3;
  r.Picks[25] = 1;
  for (std::size_t i = 0; i < kUsedRulers; ++i) Must(SetFixedText(r.RulerNames[i], "Ruler " + std::to_string(i)));
  Must(SetFixedText(r.HomeworldName, homeworld));
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) {
      Must(SetFixedText(r.ShipNames[c][s], "Ship " + std::to_string(c) + "-" + std::to_string(s)));
    }
  }
  r.Personality = 2;
  r.Objective = 3;
  r.UseDefaultTree = 0;
  Must(SetPaddedText(r.CustomTree.Comment, "Zorgon tree"));
  r.CustomTree.Status.fill(1);
  r.CustomTree.Status[7] = 0;
  r.SmallPicDefault = 0;
  Must(SetPaddedText(r.SmallPicPath, "/pictures/zorgS.bmp"));
  r.LargePicDefault = kDefaultPicture;
  Must(SetPaddedText(r.LargePicPath, ""));
  return r;
}

PicksBlock DictatorshipPicks() {
  PicksBlock picks{};
  picks[pick::Government] = 2;
  return picks;
}

Bytes Version920File(const RaceRecord& record, std::int16_t version) {
  auto bytes = EncodeRace(record);
  bytes.resize(kVersion920RecordSize);
  PutI16(bytes, 0, version);
  return bytes;
}

Bytes UnversionedFile(const RaceRecord& record) {
  const auto current = EncodeRace(record);
  // Everything from the name to the end of the ship names, without the version in front.
  return Bytes(current.begin() + race_offset::RaceName, current.begin() + race_offset::Personality);
}

}  // namespace vh::test
