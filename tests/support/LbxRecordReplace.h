// An archive's record overwritten in memory, for the tests and fuzz targets that
// check the program's record checks without files (the program writes records
// into files: lbx/LbxFiles.h).
#pragma once

#include <cstddef>

#include "base/Bytes.h"

namespace vh::test {

// Overwrites the first source.size() bytes of record n with source: the rest of the
// record, the offset table and the archive's size stay as they were. Returns the
// record's start. Throws as FindLbxRecord and CheckLbxReplacement do; the archive
// is then unchanged.
std::size_t ReplaceLbxRecord(MutableBytes archive, int n, ByteView source);

}  // namespace vh::test
