// One race: the record that race files hold and that every part of the
// program passes around. Stored field by field at the offsets below, 2143
// bytes, little-endian, no padding.
// Format: docs/formats/race-file.md
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/Bytes.h"
#include "race/Picks.h"
#include "techtree/TechTreeBlock.h"

namespace vh {

inline constexpr std::int16_t kRaceFileVersion = 952;

inline constexpr std::size_t kRaceNameWidth = 21;
inline constexpr std::size_t kRulerCount = 9;       // names 0 to 7 are used
inline constexpr std::size_t kRulerNameWidth = 21;  // of which 20 bytes are used
inline constexpr std::size_t kHomeworldWidth = 16;
inline constexpr std::size_t kShipClassCount = 7;  // classes 0 to 5 are used
inline constexpr std::size_t kShipsPerClass = 9;   // names 0 to 7 are used
inline constexpr std::size_t kShipNameWidth = 17;  // of which 16 bytes are used
inline constexpr std::size_t kPicPathWidth = 256;

// Personality and objective value for "none chosen".
inline constexpr std::uint8_t kNoneChosen = 255;
// Picture flags: "the slot's default picture" and "the bitmap at the path".
inline constexpr std::int16_t kDefaultPicture = -1;
inline constexpr std::int16_t kCustomPicture = 0;
// UseDefaultTree: the default tree, or the race's own in CustomTree (read as any non-zero value).
inline constexpr std::int16_t kUsesDefaultTree = 1;
inline constexpr std::int16_t kUsesCustomTree = 0;

using RaceNameField = std::array<std::uint8_t, kRaceNameWidth>;
using RulerName = std::array<std::uint8_t, kRulerNameWidth>;
using ShipName = std::array<std::uint8_t, kShipNameWidth>;
using PicPath = std::array<std::uint8_t, kPicPathWidth>;

struct RaceRecord {
  std::int16_t Version = 0;
  RaceNameField RaceName{};
  PicksBlock Picks{};
  std::array<RulerName, kRulerCount> RulerNames{};
  std::array<std::uint8_t, kHomeworldWidth> HomeworldName{};
  std::array<std::array<ShipName, kShipsPerClass>, kShipClassCount> ShipNames{};
  std::uint8_t Personality = 0;
  std::uint8_t Objective = 0;
  std::int16_t UseDefaultTree = 0;
  TechTreeBlock CustomTree{};
  std::int16_t SmallPicDefault = 0;
  PicPath SmallPicPath{};
  std::int16_t LargePicDefault = 0;
  PicPath LargePicPath{};

  bool operator==(const RaceRecord&) const = default;
};

// Offsets of the fields in a race file of the current layout.
namespace race_offset {
inline constexpr std::size_t Version = 0;
inline constexpr std::size_t RaceName = 2;
inline constexpr std::size_t Picks = 23;
inline constexpr std::size_t RulerNames = 54;
inline constexpr std::size_t HomeworldName = 243;
inline constexpr std::size_t ShipNames = 259;
inline constexpr std::size_t Personality = 1330;
inline constexpr std::size_t Objective = 1331;
inline constexpr std::size_t UseDefaultTree = 1332;
inline constexpr std::size_t CustomTree = 1334;
inline constexpr std::size_t SmallPicDefault = 1627;
inline constexpr std::size_t SmallPicPath = 1629;
inline constexpr std::size_t LargePicDefault = 1885;
inline constexpr std::size_t LargePicPath = 1887;
inline constexpr std::size_t End = 2143;

static_assert(RaceName == Version + 2);
static_assert(Picks == RaceName + kRaceNameWidth);
static_assert(RulerNames == Picks + kPicksSize);
static_assert(HomeworldName == RulerNames + kRulerCount * kRulerNameWidth);
static_assert(ShipNames == HomeworldName + kHomeworldWidth);
static_assert(Personality == ShipNames + kShipClassCount * kShipsPerClass * kShipNameWidth);
static_assert(Objective == Personality + 1);
static_assert(UseDefaultTree == Objective + 1);
static_assert(CustomTree == UseDefaultTree + 2);
static_assert(SmallPicDefault == CustomTree + kTechTreeSize);
static_assert(SmallPicPath == SmallPicDefault + 2);
static_assert(LargePicDefault == SmallPicPath + kPicPathWidth);
static_assert(LargePicPath == LargePicDefault + 2);
static_assert(End == LargePicPath + kPicPathWidth);
}  // namespace race_offset

inline constexpr std::size_t kRaceRecordSize = race_offset::End;                    // current layout
inline constexpr std::size_t kVersion920RecordSize = race_offset::SmallPicDefault;  // 1627
inline constexpr std::size_t kUnversionedRecordSize = 1328;

// The race's record in the current layout, 2143 bytes.
Bytes EncodeRace(const RaceRecord& record);
// Reads a record of the current layout from the first 2143 bytes of data.
RaceRecord DecodeRace(ByteView data);

// Ruler r of the record, ship s of class c: the bytes that the game's tables use.
inline constexpr std::size_t kUsedRulers = 8;
inline constexpr std::size_t kUsedRulerBytes = 20;
inline constexpr std::size_t kUsedShipClasses = 6;
inline constexpr std::size_t kUsedShips = 8;
inline constexpr std::size_t kUsedShipBytes = 16;

}  // namespace vh
