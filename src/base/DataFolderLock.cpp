#include "base/DataFolderLock.h"

#include <chrono>
#include <map>
#include <system_error>
#include <thread>

#include "base/Files.h"
#include "base/Platform.h"

namespace vh {
namespace {

// Long enough for another run's export to finish on a slow, busy machine, short
// enough that a player waiting behind a long command is told.
constexpr auto kWait = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(50);

struct Held {
  FileLock lock;
  int holders;
};

// The locks this process holds, by lock file; the program is single-threaded.
std::map<std::filesystem::path, Held>& HeldLocks() {
  static std::map<std::filesystem::path, Held> held;
  return held;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(folder / kLockFileName) {
  auto& held = HeldLocks();
  if (const auto it = held.find(file_); it != held.end()) {
    ++it->second.holders;
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  try {
    for (;;) {
      if (auto lock = FileLock::TryTake(file_)) {
        held.emplace(file_, Held{std::move(*lock), 1});
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(kPoll);
    }
  } catch (const std::system_error& error) {
    throw FileError(file_, "cannot be opened to take the lock of the data folder: " + error.code().message());
  }
  throw BusyError("Another Varnex Holl is at work in " + Quoted(folder) +
                  ".  Nothing was changed; try again when it has finished.");
}

DataFolderLock::~DataFolderLock() {
  auto& held = HeldLocks();
  const auto it = held.find(file_);
  if (it != held.end() && --it->second.holders == 0) held.erase(it);
}

}  // namespace vh
