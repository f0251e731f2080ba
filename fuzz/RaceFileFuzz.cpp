// Race files of all three layouts: the layout check, the byte reader, and the
// file forms (LoadRaceFile never writes; ReadRace converts an old file on disk).
#include "FuzzSupport.h"
#include "race/RaceFile.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

using namespace fuzz;

// The record a caller of ReadRace may hold already: an old layout fills only part of it.
const RaceRecord& Target() {
  static const RaceRecord target = test::MakeRace("Earlier", "Earlier Home");
  return target;
}

bool BlankPath(const PicPath& path) {
  return std::all_of(path.begin(), path.end(), [](std::uint8_t b) { return b == ' '; });
}

// What an old layout leaves of the target record, and what it sets for the current one.
void CheckConversion(const RaceRecord& record, RaceLayout layout) {
  const auto& before = Target();
  VH_FUZZ_CHECK(record.Version == kRaceFileVersion);
  VH_FUZZ_CHECK(record.RaceName[kRaceNameWidth - 1] == before.RaceName[kRaceNameWidth - 1]);
  VH_FUZZ_CHECK(record.RulerNames[kRulerCount - 1] == before.RulerNames[kRulerCount - 1]);
  VH_FUZZ_CHECK(record.ShipNames[kShipClassCount - 1] == before.ShipNames[kShipClassCount - 1]);
  for (std::size_t r = 0; r < kUsedRulers; ++r) {
    VH_FUZZ_CHECK(record.RulerNames[r][kUsedRulerBytes] == before.RulerNames[r][kUsedRulerBytes]);
  }
  VH_FUZZ_CHECK(record.SmallPicDefault == kDefaultPicture && record.LargePicDefault == kDefaultPicture);
  VH_FUZZ_CHECK(BlankPath(record.SmallPicPath) && BlankPath(record.LargePicPath));
  if (layout == RaceLayout::Unversioned) {
    VH_FUZZ_CHECK(record.Personality == kNoneChosen && record.Objective == kNoneChosen);
    VH_FUZZ_CHECK(record.UseDefaultTree == 1 && record.CustomTree == before.CustomTree);
  }
}

void CheckBytes(ByteView file, RaceLayout layout) {
  RaceRecord record = Target();
  ParseRaceBytes(file, layout, record);
  const auto encoded = EncodeRace(record);
  VH_FUZZ_CHECK(encoded.size() == kRaceRecordSize);
  if (layout == RaceLayout::Current) {
    // Read straight: every byte of the record is the file's.
    VH_FUZZ_CHECK(SameBytes(encoded, file.first(kRaceRecordSize)));
  } else {
    CheckConversion(record, layout);
  }
  // What a conversion saves reads back as the same record.
  VH_FUZZ_CHECK(RaceLayoutOf(encoded) == RaceLayout::Current);
  RaceRecord again;
  ParseRaceBytes(encoded, RaceLayout::Current, again);
  VH_FUZZ_CHECK(again == record);
}

void CheckFiles(ByteView file, std::optional<RaceLayout> layout) {
  const auto path = WriteScratch("race.rac", file);
  try {
    // Read without a conversion: an old layout onto an all-zero record.
    const auto loaded = LoadRaceFile(path);
    VH_FUZZ_CHECK(layout.has_value());
    RaceRecord converted;
    ParseRaceBytes(file, *layout, converted);
    VH_FUZZ_CHECK(loaded == converted);
  } catch (const RaceFileError&) {
    VH_FUZZ_CHECK(!layout);
  }
  VH_FUZZ_CHECK(ReadScratch(path) == Bytes(file.begin(), file.end()));

  QuietUserInterface ui;
  const Workspace ws{ui, ScratchDir(), ScratchDir()};
  RaceRecord record = Target();
  ReadRace(ws, "race.rac", record);
  const auto after = ReadScratch(path);
  VH_FUZZ_CHECK(after.has_value());
  if (!layout) {
    VH_FUZZ_CHECK(ui.WarnedOnce("Read Race") && record == Target() && SameBytes(*after, file));
  } else if (*layout == RaceLayout::Current) {
    VH_FUZZ_CHECK(ui.messages.empty() && SameBytes(*after, file));
  } else {
    // Converted on disk: the record first, then whatever the file held beyond its length.
    VH_FUZZ_CHECK(ui.messages.empty());
    VH_FUZZ_CHECK(after->size() == std::max(file.size(), kRaceRecordSize));
    VH_FUZZ_CHECK(SameBytes(ByteView(*after).first(kRaceRecordSize), EncodeRace(record)));
    if (file.size() > kRaceRecordSize) {
      VH_FUZZ_CHECK(SameBytes(ByteView(*after).subspan(kRaceRecordSize), file.subspan(kRaceRecordSize)));
    }
    VH_FUZZ_CHECK(LoadRaceFile(path) == record);
  }
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = vh::fuzz::Input(data, size);
  const auto layout = vh::RaceLayoutOf(file);
  if (layout) vh::CheckBytes(file, *layout);
  vh::CheckFiles(file, layout);
  return 0;
}
