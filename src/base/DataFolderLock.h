// One writer at a time in a data folder, and in a game directory. Every command
// and window that writes the game's files, a saved game, the settings,
// "default.tec" or the scratch files holds the lock of the data folder while it
// writes, and only then: never while a dialog waits for the player. The desktop
// application and vh take the same lock, so two runs wait for each other instead
// of spoiling each other's work. What writes the game's files holds the game
// directory's lock as well, since runs of other data folders may share a game.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace vh {

// Another run holds the lock. what() says so, naming the folder.
class BusyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lock file in the data folder.
inline constexpr const char* kLockFileName = "varnex-holl.lock";

// Long enough for another run's export to finish on a slow, busy machine, short
// enough that a player waiting behind a long command is told.
inline constexpr std::chrono::milliseconds kLockWaitLimit{10000};

// How a run waits for another's lock. The time waited is the sum of the pauses,
// so a caller that passes its own pause decides how time passes.
struct LockWait {
  std::chrono::milliseconds limit = kLockWaitLimit;
  // Told what the run waits for, once, as soon as the lock is refused.
  std::function<void(const std::string& text)> waiting = {};
  // Lets the time pass between two tries; false when the player stops waiting.
  // None sleeps the thread.
  std::function<bool(std::chrono::milliseconds)> pause = {};
  // Told when a wait that waiting announced is over, the lock taken or not.
  std::function<void()> waited = {};
};

// An advisory lock of a lock file on behalf of a folder, which the messages name.
// Taken waiting as told for another run to let go of it; throws BusyError when it
// does not. A lock this process holds already is taken again at once, and let go
// with the last holder.
class FolderLock {
 public:
  // What is locked: the lock file, or the folder itself, lockFile then only
  // naming the lock within this process. A folder that cannot be locked is
  // taken without a lock (FileLock::TryTakeFolder).
  enum class Of { LockFile, Folder };
  FolderLock(std::filesystem::path lockFile, const std::filesystem::path& folder, const LockWait& wait,
             Of of = Of::LockFile);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  std::filesystem::path file_;
};

// The lock of a data folder (made when missing): its file kLockFileName.
class DataFolderLock : public FolderLock {
 public:
  explicit DataFolderLock(const std::filesystem::path& folder, const LockWait& wait = {});
};

// The lock file of a game directory: one per directory, named by a fingerprint of
// its canonical path, in the user's cache folder (GameLockFolder), so that a game
// directory the user may not write is locked too and every spelling of its path
// takes the same lock. The cache folder is the user's own, so the game directory
// is locked besides through the folder itself, which every user shares.
std::filesystem::path GameDirectoryLockFile(const std::filesystem::path& gameDir);

// The lock of a game directory, held besides the data folder's while the game's
// files are written: the folder's own, which shuts out every user's runs,
// whichever path and cache folder they have (where the folder cannot be locked
// the other stands alone), then the lock file in the user's cache folder.
class GameDirectoryLock {
 public:
  explicit GameDirectoryLock(const std::filesystem::path& gameDir, const LockWait& wait = {});

 private:
  FolderLock everyUsers_;
  FolderLock usersOwn_;
};

// What a waiting run says: "Waiting for another Varnex Holl to finish its work in '…'...".
std::string LockWaitText(const std::filesystem::path& folder);

}  // namespace vh
