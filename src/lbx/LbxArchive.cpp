/*
 * Finds, checks and copies out the records of an archive through its offset table. Every lookup
 * goes through EntryCount and TableEntry, which compare what they read with the file's size and
 * throw ArchiveError when it does not fit. The lookups take the first bytes and the file size
 * separately, so a caller can locate a record before loading its data; the forms for a whole
 * archive pass it as its own head. The checks on a record's length are separate, because a place
 * can be found whose length is 0 or negative.
 */
#include "lbx/LbxArchive.h"

#include <algorithm>
#include <string>

#include "lbx/FormatErrors.h"

namespace vh {
namespace {

// Entry `index` of the offset table, read from the archive's first bytes and
// checked against the size of the whole file.
std::int64_t TableEntry(ByteView head, std::uint64_t fileSize, std::size_t index) {
  const auto size = static_cast<std::int64_t>(fileSize);
  const auto offset = kLbxTableOffset + kLbxTableEntrySize * index;
  // The bound is the file's size, not that of head, so the caller must supply head up to the end
  // of this entry. Entry 3 lies at 8 + 4 * 3 = 20 and needs a file of at least 24 bytes.
  if (offset + kLbxTableEntrySize > fileSize) {
    throw ArchiveError("the offset table entry at " + Str(static_cast<std::int64_t>(offset)) +
                       " lies past the end of the file at " + Str(size));
  }
  const std::int64_t value = GetI32(head, offset);
  // An offset equal to the file size is allowed: the entry after the last record points there when
  // nothing follows the data.
  if (value < 0 || value > size) {
    throw ArchiveError("the offset table entry " + Str(static_cast<std::int64_t>(index)) + " is " + Str(value) +
                       ", outside the file of " + Str(size) + " bytes");
  }
  return value;
}

int EntryCount(ByteView head, std::uint64_t fileSize) {
  if (fileSize < kLbxTableOffset) {
    throw ArchiveError("the file is " + Str(static_cast<std::int64_t>(fileSize)) +
                       " bytes long, too short for an archive header of 8 bytes");
  }
  const int count = GetI16(head, kLbxCountOffset);
  if (count < 0) throw ArchiveError("the entry count is " + Str(count));
  return count;
}

}  // namespace

int LbxEntryCount(ByteView archive) { return EntryCount(archive, archive.size()); }

LbxRecordPlace FindLbxRecord(ByteView archive, int n) { return FindLbxRecord(archive, archive.size(), n); }

std::size_t LbxHeadSize(int n) {
  // Record n needs entries 0 to n + 1, which makes n + 2 of them: 16 bytes for record 0. A
  // negative n counts as 0, so the cast cannot wrap; FindLbxRecord refuses it later.
  return kLbxTableOffset + kLbxTableEntrySize * (static_cast<std::size_t>(std::max(n, 0)) + 2);
}

LbxRecordPlace FindLbxRecord(ByteView head, std::uint64_t fileSize, int n) {
  const int count = EntryCount(head, fileSize);
  if (n < 0 || n >= count) {
    throw ArchiveError("record " + Str(n) + " is not in the archive, which has " + Str(count) + " entries");
  }
  const auto index = static_cast<std::size_t>(n);
  // The table has one entry more than there are records, so the last record also finds its end at
  // index + 1.
  return {TableEntry(head, fileSize, index), TableEntry(head, fileSize, index + 1)};
}

void CheckLbxArchive(ByteView head, std::uint64_t fileSize) {
  const int count = EntryCount(head, fileSize);
  if (!std::equal(std::begin(kLbxSignature), std::end(kLbxSignature), head.begin() + kLbxSignatureOffset)) {
    throw ArchiveError("the file does not carry the signature of an LBX archive");
  }
  if (count == 0) throw ArchiveError("the archive holds no records");
  std::int64_t previous = 0;
  // Runs up to and including count, to take in the entry that closes the last record. Equal
  // neighbours pass, so an empty record is accepted here.
  for (std::size_t n = 0; n <= static_cast<std::size_t>(count); ++n) {
    const auto entry = TableEntry(head, fileSize, n);
    if (entry < previous) {
      throw ArchiveError("record " + Str(static_cast<std::int64_t>(n)) + " starts at " + Str(entry) +
                         ", before the record in front of it at " + Str(previous));
    }
    previous = entry;
  }
  // Bytes after the last record are no harm (an archive may be padded); records
  // that run past the end are a cut file.
  if (previous > static_cast<std::int64_t>(fileSize)) {
    throw ArchiveError("the records end at " + Str(previous) + ", past the end of the file at " +
                       Str(static_cast<std::int64_t>(fileSize)));
  }
}

// Throws at the first bad entry instead of returning a partial list. Lengths are not checked, so a
// place may be empty or run backwards.
std::vector<LbxRecordPlace> ListLbxRecords(ByteView archive) {
  const int count = LbxEntryCount(archive);
  std::vector<LbxRecordPlace> places;
  places.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) places.push_back(FindLbxRecord(archive, n));
  return places;
}

void CheckLbxExtraction(const LbxRecordPlace& place, int n) {
  if (place.length() <= 0) {
    throw ArchiveError("record " + Str(n) + " ends at " + Str(place.end) + ", not after its start at " +
                       Str(place.start));
  }
}

Bytes ExtractLbxRecord(ByteView archive, int n) {
  const auto place = FindLbxRecord(archive, n);
  // Must come before the casts below, where a negative length would turn into a huge size.
  CheckLbxExtraction(place, n);
  const auto record = archive.subspan(static_cast<std::size_t>(place.start), static_cast<std::size_t>(place.length()));
  return Bytes(record.begin(), record.end());
}

void CheckLbxReplacement(const LbxRecordPlace& place, int n, std::size_t sourceSize) {
  if (sourceSize == 0) throw ArchiveError("the replacement for record " + Str(n) + " is empty");
  // Compared as signed numbers, so a negative record length counts as too short instead of
  // wrapping. A record of 100 bytes takes a source of 100 but not of 101.
  if (place.length() < static_cast<std::int64_t>(sourceSize)) {
    throw RecordTooShortError("the replacement of " + Str(static_cast<std::int64_t>(sourceSize)) +
                              " bytes is longer than record " + Str(n) + " of " + Str(place.length()) + " bytes");
  }
}

}  // namespace vh
