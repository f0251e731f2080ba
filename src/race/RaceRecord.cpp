/*
 * Converts a race record to and from its bytes in the current layout. TransferRace names each
 * field with its offset, and the Writer or Reader passed to it decides the direction, so a field
 * added there is both saved and loaded. Each transfer carries its own offset, so their order does
 * not matter.
 */
#include "race/RaceRecord.h"

namespace vh {
namespace {

// The field list, written once: the encoder and the decoder both walk it.
template <class Io>
void TransferRace(Io& io, auto& r) {
  namespace at = race_offset;
  io.Int16(at::Version, r.Version);
  io.Block(at::RaceName, r.RaceName);
  io.Block(at::Picks, r.Picks);
  for (std::size_t i = 0; i < kRulerCount; ++i) io.Block(at::RulerNames + kRulerNameWidth * i, r.RulerNames[i]);
  io.Block(at::HomeworldName, r.HomeworldName);
  for (std::size_t c = 0; c < kShipClassCount; ++c) {
    for (std::size_t s = 0; s < kShipsPerClass; ++s) {
      // Names lie class by class, nine to a class: ship 2 of class 1 is at 259 + 17 x (9 + 2) =
      // 446.
      io.Block(at::ShipNames + kShipNameWidth * (kShipsPerClass * c + s), r.ShipNames[c][s]);
    }
  }
  io.Byte(at::Personality, r.Personality);
  io.Byte(at::Objective, r.Objective);
  io.Int16(at::UseDefaultTree, r.UseDefaultTree);
  io.Block(at::CustomTree, r.CustomTree.Comment);
  // The status block follows the comment directly within the tree's part of the record.
  io.Block(at::CustomTree + kTechCommentWidth, r.CustomTree.Status);
  io.Int16(at::SmallPicDefault, r.SmallPicDefault);
  io.Block(at::SmallPicPath, r.SmallPicPath);
  io.Int16(at::LargePicDefault, r.LargePicDefault);
  io.Block(at::LargePicPath, r.LargePicPath);
}

struct Writer {
  MutableBytes out;
  void Int16(std::size_t at, std::int16_t v) { PutI16(out, at, v); }
  void Byte(std::size_t at, std::uint8_t v) { PutU8(out, at, v); }
  template <std::size_t N>
  void Block(std::size_t at, const std::array<std::uint8_t, N>& v) {
    PutBlock(out, at, v);
  }
};

struct Reader {
  ByteView in;
  void Int16(std::size_t at, std::int16_t& v) { v = GetI16(in, at); }
  void Byte(std::size_t at, std::uint8_t& v) { v = GetU8(in, at); }
  template <std::size_t N>
  void Block(std::size_t at, std::array<std::uint8_t, N>& v) {
    GetBlock(in, at, v);
  }
};

}  // namespace

Bytes EncodeRace(const RaceRecord& record) {
  // Must have its full size beforehand, because the writer puts fields at fixed offsets and does
  // not append.
  Bytes out(kRaceRecordSize);
  Writer writer{out};
  TransferRace(writer, record);
  return out;
}

RaceRecord DecodeRace(ByteView data) {
  // Checks the whole record's extent before any field is read; bytes beyond it are ignored.
  CheckRange(data.size(), 0, kRaceRecordSize);
  RaceRecord record;
  Reader reader{data};
  TransferRace(reader, record);
  return record;
}

}  // namespace vh
