#include "lbx/LbxArchive.h"

#include <string>

#include "lbx/FormatErrors.h"

namespace vh {
namespace {

std::string Str(std::int64_t value) { return std::to_string(value); }

std::int64_t TableEntry(ByteView archive, std::size_t index) {
  const auto offset = kLbxTableOffset + 4 * index;
  if (offset + 4 > archive.size()) {
    throw ArchiveError("the offset table entry at " + Str(static_cast<std::int64_t>(offset)) +
                       " lies past the end of the file at " + Str(static_cast<std::int64_t>(archive.size())));
  }
  const std::int64_t value = GetI32(archive, offset);
  if (value < 0 || value > static_cast<std::int64_t>(archive.size())) {
    throw ArchiveError("the offset table entry " + Str(static_cast<std::int64_t>(index)) + " is " + Str(value) +
                       ", outside the file of " + Str(static_cast<std::int64_t>(archive.size())) + " bytes");
  }
  return value;
}

}  // namespace

int LbxEntryCount(ByteView archive) {
  if (archive.size() < kLbxTableOffset) {
    throw ArchiveError("the file is " + Str(static_cast<std::int64_t>(archive.size())) +
                       " bytes long, too short for an archive header of 8 bytes");
  }
  const int count = GetI16(archive, kLbxCountOffset);
  if (count < 0) throw ArchiveError("the entry count is " + Str(count));
  return count;
}

LbxRecordPlace FindLbxRecord(ByteView archive, int n) {
  const int count = LbxEntryCount(archive);
  if (n < 0 || n >= count) {
    throw ArchiveError("record " + Str(n) + " is not in the archive, which has " + Str(count) + " entries");
  }
  const auto index = static_cast<std::size_t>(n);
  return {TableEntry(archive, index), TableEntry(archive, index + 1)};
}

std::vector<LbxRecordPlace> ListLbxRecords(ByteView archive) {
  const int count = LbxEntryCount(archive);
  std::vector<LbxRecordPlace> places;
  places.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) places.push_back(FindLbxRecord(archive, n));
  return places;
}

Bytes ExtractLbxRecord(ByteView archive, int n) {
  const auto place = FindLbxRecord(archive, n);
  if (place.length() <= 0) {
    throw ArchiveError("record " + Str(n) + " ends at " + Str(place.end) + ", not after its start at " +
                       Str(place.start));
  }
  const auto record = archive.subspan(static_cast<std::size_t>(place.start), static_cast<std::size_t>(place.length()));
  return Bytes(record.begin(), record.end());
}

std::size_t ReplaceLbxRecord(MutableBytes archive, int n, ByteView source) {
  const auto place = FindLbxRecord(archive, n);
  if (source.empty()) throw ArchiveError("the replacement for record " + Str(n) + " is empty");
  if (place.length() < static_cast<std::int64_t>(source.size())) {
    throw RecordTooShortError("the replacement of " + Str(static_cast<std::int64_t>(source.size())) +
                              " bytes is longer than record " + Str(n) + " of " + Str(place.length()) + " bytes");
  }
  const auto start = static_cast<std::size_t>(place.start);
  PutBlock(archive, start, source);
  return start;
}

}  // namespace vh
