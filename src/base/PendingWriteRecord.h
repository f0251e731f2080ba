// One pending-write copy: the file it is for, what that file held before the
// write began, and the new content; and the rule that says whether the file
// still holds what the write began on, so that finishing it loses nothing.
// Format: docs/formats/pending-write.md
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/Bytes.h"

namespace vh {

namespace fs = std::filesystem;

// The bytes of one block of the old content: [start, end).
struct OldBlock {
  std::uintmax_t start = 0;
  std::uintmax_t end = 0;
  std::uint64_t fingerprint = 0;
};

struct PendingWrite {
  fs::path target;
  // What the file held when the write began; none in a copy of the first form,
  // which did not record it.
  std::optional<std::vector<OldBlock>> old;
  std::uintmax_t oldSize = 0;
  Bytes content;
};

// The old content's blocks as the copy records them for new content of newSize bytes.
std::vector<OldBlock> FingerprintOldContent(ByteView old, std::uintmax_t newSize);

Bytes EncodePendingWrite(const PendingWrite& write);
// None when the bytes are not a whole pending copy.
std::optional<PendingWrite> DecodePendingWrite(ByteView data);

// What the file holds now, against the write the copy is for.
enum class PendingTargetState {
  Written,     // the whole new content: nothing left to do
  Unfinished,  // the old content, each block of it possibly already new: the write may go on
  Changed,     // anything else (another program wrote it since): the write must not go on
};
PendingTargetState TargetState(const PendingWrite& write, ByteView now);

// The largest file TargetState is asked about: a longer one is Changed.
std::uintmax_t LargestUnfinishedSize(const PendingWrite& write);

}  // namespace vh
