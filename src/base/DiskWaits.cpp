/*
 * One process-wide switch, on from the start, decides at each call whether a flush reaches the
 * platform's disk flush or returns at once.
 */
#include "base/DiskWaits.h"

#include <atomic>

#include "base/Platform.h"

namespace vh {
namespace {

std::atomic<bool> writesWaitForTheDisk{true};

}  // namespace

void SetWritesWaitForTheDisk(bool wait) { writesWaitForTheDisk = wait; }

void FlushFile(const std::filesystem::path& file) {
  if (writesWaitForTheDisk) FlushFileToDisk(file);
}

void FlushFolder(const std::filesystem::path& folder) {
  if (writesWaitForTheDisk) FlushFolderToDisk(folder);
}

}  // namespace vh
