// Builds well-formed LBX archives from their records: the entry count, the
// signature, the offset table, and the records one after another from offset
// 2048. Serves the sample game, the tests and fuzzing seeds.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Bytes.h"

namespace vh {

// An archive of the records in order. Throws std::invalid_argument when the offset
// table would not fit in front of offset 2048 (more than 509 records).
Bytes BuildLbxArchive(const std::vector<Bytes>& records);

// A table record as the game's name tables keep them: UInt16 count, UInt16 record
// size, then the records, each cut or zero-filled to the record size.
Bytes BuildRecordTable(std::uint16_t recordSize, const std::vector<Bytes>& records);

}  // namespace vh
