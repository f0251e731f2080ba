/*
 * Finds the record and checks the new size against it before copying, so a throw comes before any
 * byte changes.
 */
#include "support/LbxRecordReplace.h"

#include "lbx/LbxArchive.h"

namespace vh::test {

std::size_t ReplaceLbxRecord(MutableBytes archive, int n, ByteView source) {
  const auto place = FindLbxRecord(archive, n);
  CheckLbxReplacement(place, n, source.size());
  const auto start = static_cast<std::size_t>(place.start);
  PutBlock(archive, start, source);
  return start;
}

}  // namespace vh::test
