// Writes into a file itself: the game's files, whose layout the game needs kept,
// and files a replacement would change (of several names, another user's).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "base/Bytes.h"

namespace vh {

namespace fs = std::filesystem;

// Writes bytes at offset of an existing file, in place: never recreates, truncates
// or (unless allowGrowth) lengthens it.
void WriteInPlace(const fs::path& path, std::uintmax_t offset, ByteView bytes, bool allowGrowth = false);

// Bytes for one place of a file.
struct PlacedBytes {
  std::uintmax_t offset = 0;
  ByteView bytes;
};
// WriteInPlace of several pieces, in their order, with the file opened once; each
// is checked against the file's length before the first is written.
void WriteInPlace(const fs::path& path, std::span<const PlacedBytes> pieces, bool allowGrowth = false);

// The whole new content into the file itself, made whole too: WriteFileAtomic's
// way where a replacement cannot keep what the file is. The space the bytes need
// is taken first (a full disk leaves the file exactly as it was), and a complete
// copy of them is kept in the pending folder (base/PendingWrites.h) until the
// file holds them, so that a run ended half-way is finished by the next. Errors
// name the file named.
void WriteWholeInPlace(const fs::path& file, const fs::path& named, ByteView bytes);

// The steps of WriteWholeInPlace, for fault tests that stop the process at each.
enum class InPlaceWriteStep { SpaceReserved, CopyKept, PieceWritten, Written };
using InPlaceWriteProbe = std::function<void(InPlaceWriteStep)>;
void SetInPlaceWriteProbe(InPlaceWriteProbe probe);

}  // namespace vh
