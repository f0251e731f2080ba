#include "race/RaceFile.h"

#include <algorithm>
#include <utility>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"

namespace vh {
namespace {

// Where the parts that an old layout has lie in its bytes.
struct OldLayoutOffsets {
  std::size_t raceName, picks, rulerNames, homeworldName, shipNames;
};
constexpr OldLayoutOffsets kVersion920Offsets{race_offset::RaceName, race_offset::Picks, race_offset::RulerNames,
                                              race_offset::HomeworldName, race_offset::ShipNames};
constexpr OldLayoutOffsets kUnversionedOffsets{0, 21, 52, 241, 257};
static_assert(kUnversionedOffsets.shipNames + kShipClassCount * kShipsPerClass * kShipNameWidth ==
              kUnversionedRecordSize);

// Copies only the used parts of the names and all of the picks from an old file.
void TakeOldParts(ByteView file, const OldLayoutOffsets& at, RaceRecord& record) {
  GetBlock(file, at.raceName, std::span(record.RaceName).first(kRaceNameWidth - 1));
  GetBlock(file, at.picks, record.Picks);
  for (std::size_t r = 0; r < kUsedRulers; ++r) {
    GetBlock(file, at.rulerNames + kRulerNameWidth * r, std::span(record.RulerNames[r]).first(kUsedRulerBytes));
  }
  GetBlock(file, at.homeworldName, record.HomeworldName);
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) {
      GetBlock(file, at.shipNames + kShipNameWidth * (kShipsPerClass * c + s),
               std::span(record.ShipNames[c][s]).first(kUsedShipBytes));
    }
  }
}

// Why the first bytes of a file of the oldest layout hold no race name, which is all
// that tells such a file from a picture or a program, whose conversion would write
// over it: judged on the bytes of the name that ReadRace takes, any text (the
// empty name, a name that fills its field) is one.
std::optional<std::string> UnversionedNameProblem(ByteView file) {
  return NameTextProblem(file.first(kRaceNameWidth - 1));
}

// Why bytes of no layout are not a race file, in words for the player.
std::string NotARaceFile(ByteView file) {
  const auto size = std::to_string(file.size()) + " bytes long";
  if (file.size() < 2) return "it is " + size + ", too short for a race file";
  const auto version = GetI16(file, 0);
  if (version >= 950 && version <= 952) {
    return "it is " + size + ", shorter than the " + std::to_string(kRaceRecordSize) + " bytes of a race file";
  }
  if (version == 920 || version == 930) {
    return "it is " + size + ", shorter than the " + std::to_string(kVersion920RecordSize) +
           " bytes of a race file of version " + std::to_string(version);
  }
  if (file.size() >= kUnversionedRecordSize) {
    return "it is not a race file: it is " + size +
           (file.size() == kUnversionedRecordSize ? ", as the oldest race files are"
                                                  : ", enough for the oldest race files") +
           ", but the race name they begin with " + *UnversionedNameProblem(file);
  }
  return "it is not a race file: it begins with no race file version, and is " + size + ", not the " +
         std::to_string(kUnversionedRecordSize) + " bytes of the oldest race files";
}

}  // namespace

std::optional<RaceLayout> RaceLayoutOf(ByteView file) {
  if (file.size() < 2) return std::nullopt;
  const auto version = GetI16(file, 0);
  if (version >= 950 && version <= 952) {
    if (file.size() >= kRaceRecordSize) return RaceLayout::Current;
  } else if (version == 920 || version == 930) {
    if (file.size() >= kVersion920RecordSize) return RaceLayout::Version920;
  } else if (file.size() >= kUnversionedRecordSize && !UnversionedNameProblem(file)) {
    return RaceLayout::Unversioned;
  }
  return std::nullopt;
}

void ParseRaceBytes(ByteView file, RaceLayout layout, RaceRecord& record) {
  if (layout == RaceLayout::Current) {
    record = DecodeRace(file);
    return;
  }
  if (layout == RaceLayout::Version920) {
    TakeOldParts(file, kVersion920Offsets, record);
    record.Personality = GetU8(file, race_offset::Personality);
    record.Objective = GetU8(file, race_offset::Objective);
    record.UseDefaultTree = GetI16(file, race_offset::UseDefaultTree);
    record.CustomTree = GetTechTree(file, race_offset::CustomTree);
  } else {
    TakeOldParts(file, kUnversionedOffsets, record);
    record.Personality = kNoneChosen;
    record.Objective = kNoneChosen;
    record.UseDefaultTree = kUsesDefaultTree;
  }
  record.Version = kRaceFileVersion;
  record.SmallPicDefault = kDefaultPicture;
  record.LargePicDefault = kDefaultPicture;
  record.SmallPicPath.fill(' ');
  record.LargePicPath.fill(' ');
}

RaceRecord LoadRaceFile(const std::filesystem::path& path) {
  Bytes file;
  try {
    file = ReadFileBytes(path, kMaxRaceFileSize);
  } catch (const FileError& e) {
    throw RaceFileError(e.what());
  }
  const auto layout = RaceLayoutOf(file);
  if (!layout) throw RaceFileError(Quoted(path) + ": " + NotARaceFile(file));
  RaceRecord record;
  ParseRaceBytes(file, *layout, record);
  return record;
}

bool ReadRace(const Workspace& ws, const std::string& path, RaceRecord& record) {
  std::optional<RaceLayout> layout;
  Bytes file;
  std::string problem = "no file is named";
  if (!path.empty()) {
    try {
      file = ReadFileBytes(ws.Resolve(path), kMaxRaceFileSize);
      layout = RaceLayoutOf(file);
      if (!layout) problem = NotARaceFile(file);
    } catch (const FileError& error) {
      problem = error.cause();
    }
  }
  if (!layout) {
    ws.ui.Warn("Read Race", "Error reading file " + Quoted(path) + ": " + problem);
    return false;
  }
  ParseRaceBytes(file, *layout, record);
  // An older layout is written again in the current one; a failed write has been
  // told (SaveRace), and the race is read all the same.
  if (*layout != RaceLayout::Current) static_cast<void>(SaveRace(ws, path, record));
  return true;
}

bool SaveRace(const Workspace& ws, const std::string& path, RaceRecord& record) {
  record.Version = kRaceFileVersion;
  auto bytes = EncodeRace(record);
  try {
    if (path.empty()) throw FileError(path, "no file name");
    const auto target = ws.Resolve(path);
    if (std::filesystem::exists(target)) {
      // A longer file keeps what lies beyond the record.
      const auto old = ReadFileBytes(target, kMaxRaceFileSize);
      if (old.size() > bytes.size()) bytes.insert(bytes.end(), old.begin() + kRaceRecordSize, old.end());
    }
    WriteFileAtomic(target, bytes);
    return true;
  } catch (const std::exception& error) {
    ws.ui.Warn("Save Race", "Error saving file " + Quoted(path) + ": " + error.what());
    return false;
  }
}

std::string RaceFileName(std::string_view raceName) {
  std::string name;
  for (const char c : raceName) {
    if (name.size() == 8) break;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) name += c;
  }
  return name + std::string(kRaceFileExtension);
}

FileDialogRequest OpenRaceRequest(std::string initialName) {
  return {"Open Race", "MOO2 Race Files (*.rac)|*.rac|All Files (*.*)|*.*", std::string(kRaceFileExtension),
          std::move(initialName)};
}

}  // namespace vh
