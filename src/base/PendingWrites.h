// The pending-write journal: a write into a file itself (WriteWholeInPlace)
// first keeps a complete copy of the new content in the data folder, so that a
// run ended half-way (killed, a power cut) is finished by the next.
// Format: docs/formats/pending-write.md
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"

namespace vh {

namespace fs = std::filesystem;

// The folder where writes into a file itself keep the complete copy of the new
// content until they are done: the data folder, set by the program once it holds
// the folder's lock. An empty path keeps no copies.
void KeepPendingWritesIn(const fs::path& folder);

// The copies a write into a file itself keeps: "varnex-holl-unfinished-<n>.write".
inline constexpr std::string_view kPendingWritePrefix = "varnex-holl-unfinished-";
inline constexpr std::string_view kPendingWriteExtension = ".write";
// Where a write that must not go on keeps its content for the player, in the folder of the copies.
inline constexpr std::string_view kUnfinishedWritesFolder = "Unfinished Writes";

// The complete new content, the file it is for and what that file holds now, on
// the disk in the pending folder before the file itself is touched: the copy's
// path, or none without a pending folder (or for a file or content over 64 MiB).
// Throws FileError naming file when the copy cannot be kept.
std::optional<fs::path> KeepPendingCopy(const fs::path& file, ByteView content);

struct PendingWritesOutcome {
  std::vector<fs::path> finished;     // files given their new content from a copy
  std::vector<std::string> failures;  // copies that could not be finished (left in place), each naming its file
  // writes not finished because their file changed since, each naming it and where its content is kept
  std::vector<std::string> setAside;
};

// Finishes the writes into a file itself that a run left unfinished (killed, a
// power cut), from their copies in folder, and removes each copy once its file
// holds the new content. A file that holds anything but what its write began on,
// whole or partly written over, was written since by someone else: it is left
// alone, and the content of the write kept in folder's "Unfinished Writes".
PendingWritesOutcome FinishPendingWrites(const fs::path& folder);

}  // namespace vh
