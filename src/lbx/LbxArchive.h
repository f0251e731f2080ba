// LBX archives: the game's container of numbered records. The header holds the
// entry count (Int16 at 0), a signature and a table of 32-bit record offsets at
// 8 + 4 n; record n runs from its offset up to the next one. Records are taken
// out and put back whole, never moving another byte of the archive.
// Format: docs/formats/lbx.md
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Bytes.h"

namespace vh {

inline constexpr std::size_t kLbxCountOffset = 0;
inline constexpr std::size_t kLbxSignatureOffset = 2;
inline constexpr std::uint8_t kLbxSignature[4] = {0xAD, 0xFE, 0x00, 0x00};
inline constexpr std::size_t kLbxTableOffset = 8;
inline constexpr std::size_t kLbxTableEntrySize = 4;  // a 32-bit record offset
inline constexpr std::size_t kLbxDataOffset = 2048;   // where archives put their first record

// A record holding a table, as the game's name archives keep theirs.
namespace record_table {
inline constexpr std::size_t Count = 0;       // 16-bit
inline constexpr std::size_t RecordSize = 2;  // 16-bit
inline constexpr std::size_t Records = 4;     // then the records, each RecordSize bytes
}  // namespace record_table

// Where record n lies, as the offset table says; both ends lie inside the file.
// The length may be 0 or negative in a damaged table.
struct LbxRecordPlace {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::int64_t length() const { return end - start; }
  bool operator==(const LbxRecordPlace&) const = default;
};

// The archive's entry count; throws ArchiveError when the file is too short to hold it or it is negative.
int LbxEntryCount(ByteView archive);

// The place of record n. Throws ArchiveError for a record number outside 0 to count - 1,
// an offset table that runs past the file, or an offset outside the file.
LbxRecordPlace FindLbxRecord(ByteView archive, int n);

// How many of an archive's first bytes the place of record n needs: the header
// and the offset table up to entry n + 1.
std::size_t LbxHeadSize(int n);

// FindLbxRecord for an archive file known by its first bytes, so that a record is
// found without reading the whole archive: head holds at least LbxHeadSize(n) of
// them (or the whole file, when that is shorter), fileSize is the file's size. The
// same checks and errors.
LbxRecordPlace FindLbxRecord(ByteView head, std::uint64_t fileSize, int n);

// Throws ArchiveError unless the archive, known by its first bytes (at least
// LbxHeadSize(count - 1) of them, or the whole file when that is shorter) and its size,
// is an LBX archive whose header agrees with that size: the signature, at least
// one record, and an offset table that never goes back and whose records all
// lie within the file.
void CheckLbxArchive(ByteView head, std::uint64_t fileSize);

// The places of all records.
std::vector<LbxRecordPlace> ListLbxRecords(ByteView archive);

// The bytes of record n. Throws ArchiveError as FindLbxRecord does, and for a record
// whose length is 0 or negative.
Bytes ExtractLbxRecord(ByteView archive, int n);
// The check of ExtractLbxRecord on the place of record n.
void CheckLbxExtraction(const LbxRecordPlace& place, int n);

// Refuses a replacement of record n's first sourceSize bytes: RecordTooShortError
// when the record is shorter (a record of length 0 or less is shorter than any
// source), ArchiveError for an empty one.
void CheckLbxReplacement(const LbxRecordPlace& place, int n, std::size_t sourceSize);

}  // namespace vh
