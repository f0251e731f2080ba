// LBX archives: the offset table, taking records out and putting them back, in
// memory and through the file operations ExtractLbxRecordToFile and WriteLbxRecordFromFile.
#include <algorithm>

#include "FuzzSupport.h"
#include "lbx/FormatErrors.h"
#include "lbx/LbxArchive.h"
#include "lbx/LbxFiles.h"
#include "support/LbxRecordReplace.h"

namespace vh {
namespace {

using namespace fuzz;

// Records looked at per input: the first ones, past which the reader does nothing new.
constexpr int kRecordsTried = 16;

// True when archive and changed differ at most inside [start, start + length).
bool SameOutside(ByteView archive, ByteView changed, std::size_t start, std::size_t length) {
  return archive.size() == changed.size() && SameBytes(archive.first(start), changed.first(start)) &&
         SameBytes(archive.subspan(start + length), changed.subspan(start + length));
}

// The place of record n as found from the archive's first bytes and its size alone.
std::optional<LbxRecordPlace> FoundFromHead(ByteView archive, int n) {
  const auto head = archive.first(std::min(archive.size(), LbxHeadSize(n)));
  try {
    return FindLbxRecord(head, archive.size(), n);
  } catch (const ArchiveError&) {
    return std::nullopt;
  }
}

// copy holds the archive's bytes before and after.
void CheckReplacements(ByteView archive, Bytes& copy, int n, const LbxRecordPlace& place, ByteView record) {
  const auto start = static_cast<std::size_t>(place.start);
  // The record put back over itself changes nothing.
  VH_FUZZ_CHECK(test::ReplaceLbxRecord(copy, n, record) == start);
  VH_FUZZ_CHECK(SameBytes(copy, archive));
  // A shorter replacement changes only the record's first bytes.
  Bytes shorter(record.begin(), record.begin() + static_cast<std::ptrdiff_t>((record.size() + 1) / 2));
  for (auto& b : shorter) b = static_cast<std::uint8_t>(~b);
  test::ReplaceLbxRecord(copy, n, shorter);
  VH_FUZZ_CHECK(SameOutside(archive, copy, start, shorter.size()));
  VH_FUZZ_CHECK(SameBytes(ByteView(copy).subspan(start, shorter.size()), shorter));
  std::copy(record.begin(), record.end(), copy.begin() + static_cast<std::ptrdiff_t>(start));
  // One byte too many is refused, and nothing is written.
  Bytes longer(record.begin(), record.end());
  longer.push_back(0);
  bool refused = false;
  try {
    test::ReplaceLbxRecord(copy, n, longer);
  } catch (const RecordTooShortError&) {
    refused = true;
  }
  VH_FUZZ_CHECK(refused && SameBytes(copy, archive));
}

// Returns the first record that could be taken out, for the file forms.
std::optional<int> CheckRecords(ByteView archive) {
  int count = -1;
  try {
    count = LbxEntryCount(archive);
  } catch (const ArchiveError&) {
  }
  std::optional<int> firstGood;
  Bytes copy(archive.begin(), archive.end());
  for (int n = -1; n <= std::min(count, kRecordsTried); ++n) {
    LbxRecordPlace place;
    try {
      place = FindLbxRecord(archive, n);
    } catch (const ArchiveError&) {
      VH_FUZZ_CHECK(!FoundFromHead(archive, n));
      continue;
    }
    VH_FUZZ_CHECK(FoundFromHead(archive, n) == place);
    const auto size = static_cast<std::int64_t>(archive.size());
    VH_FUZZ_CHECK(n >= 0 && n < count);
    VH_FUZZ_CHECK(place.start >= 0 && place.start <= size && place.end >= 0 && place.end <= size);
    Bytes record;
    try {
      record = ExtractLbxRecord(archive, n);
    } catch (const ArchiveError&) {
      VH_FUZZ_CHECK(place.length() <= 0);
      continue;
    }
    VH_FUZZ_CHECK(static_cast<std::int64_t>(record.size()) == place.length());
    VH_FUZZ_CHECK(SameBytes(record, archive.subspan(static_cast<std::size_t>(place.start), record.size())));
    CheckReplacements(archive, copy, n, place, record);
    if (!firstGood) firstGood = n;
  }
  return firstGood;
}

void CheckFiles(ByteView archive, int n, bool extracts) {
  const auto archivePath = WriteScratch("archive.lbx", archive);
  const auto recordPath = ScratchDir() / "record.lb";
  QuietUserInterface ui;
  const Workspace ws{ui, ScratchDir(), ScratchDir()};
  if (!ExtractLbxRecordToFile(ws, archivePath, n, recordPath)) {
    VH_FUZZ_CHECK(!extracts && ui.WarnedOnce("LBXtract"));
    return;
  }
  const auto record = ReadScratch(recordPath);
  VH_FUZZ_CHECK(extracts && record && SameBytes(*record, ExtractLbxRecord(archive, n)));
  // Read without the rest of the archive: the same bytes.
  VH_FUZZ_CHECK(ReadLbxRecord(archivePath, n) == *record);
  // Extracted and put back: the archive is as it was.
  VH_FUZZ_CHECK(WriteLbxRecordFromFile(ws, archivePath, n, recordPath));
  VH_FUZZ_CHECK(ReadScratch(archivePath) == Bytes(archive.begin(), archive.end()));
  // A longer file is refused with the warning, the archive untouched.
  auto longer = *record;
  longer.push_back(1);
  WriteScratch("record.lb", longer);
  VH_FUZZ_CHECK(!WriteLbxRecordFromFile(ws, archivePath, n, recordPath) && ui.WarnedOnce("LBXport"));
  VH_FUZZ_CHECK(ReadScratch(archivePath) == Bytes(archive.begin(), archive.end()));
}

// An archive that agrees with its size: every record lies in it, one after another,
// the last ending at the end or before it; the file form gives the same answer.
void CheckAgreement(ByteView archive) {
  bool agrees = true;
  try {
    CheckLbxArchive(archive, archive.size());
  } catch (const ArchiveError&) {
    agrees = false;
  }
  if (agrees) {
    const auto places = ListLbxRecords(archive);
    VH_FUZZ_CHECK(!places.empty() && places.back().end <= static_cast<std::int64_t>(archive.size()));
    for (std::size_t n = 0; n < places.size(); ++n) {
      VH_FUZZ_CHECK(places[n].length() >= 0 && (n == 0 || places[n].start == places[n - 1].end));
    }
  }
  const auto path = WriteScratch("whole.lbx", archive);
  bool fileAgrees = true;
  try {
    CheckLbxArchiveFile(path);
  } catch (const ArchiveError&) {
    fileAgrees = false;
  }
  VH_FUZZ_CHECK(fileAgrees == agrees);
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto archive = vh::fuzz::Input(data, size);
  vh::CheckAgreement(archive);
  const auto good = vh::CheckRecords(archive);
  // The file forms once per input: on a record that extracts, or on record 0.
  vh::CheckFiles(archive, good.value_or(0), good.has_value());
  return 0;
}
