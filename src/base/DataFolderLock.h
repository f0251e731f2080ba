// One writer at a time in a data folder. Every command and window that writes
// the game's files, a saved game, the settings, "default.tec" or the scratch
// files holds the lock of the data folder while it does; the desktop
// application and vh take the same lock, so two runs wait for each other
// instead of spoiling each other's work.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace vh {

// Another run holds the lock. what() says so, naming the folder.
class BusyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lock file in the data folder.
inline constexpr const char* kLockFileName = "varnex-holl.lock";

class DataFolderLock {
 public:
  // Takes the lock of the folder (made when missing), waiting a few seconds for
  // another run to let go of it; throws BusyError when it does not. A lock this
  // process holds already is taken again at once, and let go with the last holder.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  std::filesystem::path file_;
};

}  // namespace vh
