/*
 * Lays out records as a new archive, or as a table of equal slots that can itself be a record.
 */
#include "lbx/LbxBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "lbx/LbxArchive.h"

namespace vh {

Bytes BuildLbxArchive(const std::vector<Bytes>& records) {
  // One entry more than the records, for the end of the last one. The table must end by 2048,
  // which leaves room for 509 records.
  const std::size_t tableEnd = kLbxTableOffset + kLbxTableEntrySize * (records.size() + 1);
  if (tableEnd > kLbxDataOffset) throw std::invalid_argument("too many records for one LBX archive");
  std::size_t size = kLbxDataOffset;
  for (const auto& record : records) size += record.size();
  Bytes archive(size);
  PutU16(archive, kLbxCountOffset, static_cast<std::uint16_t>(records.size()));
  PutBlock(archive, kLbxSignatureOffset, kLbxSignature);
  std::size_t offset = kLbxDataOffset;
  for (std::size_t n = 0; n < records.size(); ++n) {
    // Records lie back to back: lengths 10 and 5 give the entries 2048 and 2058, and the closing
    // entry 2063.
    PutU32(archive, kLbxTableOffset + kLbxTableEntrySize * n, static_cast<std::uint32_t>(offset));
    PutBlock(archive, offset, records[n]);
    offset += records[n].size();
  }
  PutU32(archive, kLbxTableOffset + kLbxTableEntrySize * records.size(), static_cast<std::uint32_t>(offset));
  return archive;
}

Bytes BuildRecordTable(std::uint16_t recordSize, const std::vector<Bytes>& records) {
  Bytes table(record_table::Records + static_cast<std::size_t>(recordSize) * records.size());
  PutU16(table, record_table::Count, static_cast<std::uint16_t>(records.size()));
  PutU16(table, record_table::RecordSize, recordSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A longer record is cut to its slot, a shorter one fills only the slot's beginning.
    const auto used = std::min<std::size_t>(records[i].size(), recordSize);
    PutBlock(table, record_table::Records + i * recordSize, ByteView(records[i]).first(used));
  }
  return table;
}

}  // namespace vh
