#include "base/DataFolderLock.h"
#include "base/Bytes.h"

#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "base/FileError.h"
#include "base/FileFingerprint.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "base/UserPaths.h"

namespace vh {
namespace {

constexpr std::chrono::milliseconds kPoll{50};

struct Held {
  std::optional<FileLock> lock;  // none for a folder that cannot be locked
  int holders;
};

// The locks this process holds, by lock file; the program is single-threaded.
std::map<std::filesystem::path, Held>& HeldLocks() {
  static std::map<std::filesystem::path, Held> held;
  return held;
}

// No result means the lock was refused and is worth waiting for; a system error becomes a
// FileError, which ends the wait at once.
std::optional<FileLock> TryTake(const std::filesystem::path& file) {
  try {
    return FileLock::TryTake(file);
  } catch (const std::system_error& error) {
    throw FileError(file, "cannot be opened to take the lock: " + error.code().message());
  }
}

// The lock taken, or none held where the folder cannot be locked; nothing while another run holds it.
using Taken = std::optional<std::optional<FileLock>>;

Taken TryTakeFolder(const std::filesystem::path& folder, const std::filesystem::path& name) {
  try {
    auto lock = FileLock::TryTakeFolder(folder, name);
    if (!lock) return std::nullopt;
    return Taken(std::in_place, std::move(lock));
  } catch (const std::system_error&) {
    return Taken(std::in_place);  // the lock in the user's cache folder stands alone
  }
}

Taken TryTakeLock(const std::filesystem::path& file, const std::filesystem::path& folder, FolderLock::Of of) {
  if (of == FolderLock::Of::Folder)
    return TryTakeFolder(folder, std::filesystem::path(file.filename()).replace_extension(".lock"));
  auto lock = TryTake(file);
  if (!lock) return std::nullopt;
  return Taken(std::in_place, std::move(lock));
}

// Ends an announced wait on every way out.
struct WaitShown {
  const LockWait& wait;
  bool shown = false;
  ~WaitShown() {
    if (shown && wait.waited) wait.waited();
  }
};

}  // namespace

std::string LockWaitText(const std::filesystem::path& folder) {
  return "Waiting for another Varnex Holl to finish its work in " + Quoted(folder) + "...";
}

FolderLock::FolderLock(std::filesystem::path lockFile, const std::filesystem::path& folder, const LockWait& wait, Of of)
    : file_(std::move(lockFile)) {
  auto& held = HeldLocks();
  if (const auto it = held.find(file_); it != held.end()) {
    ++it->second.holders;
    return;
  }
  std::error_code ec;
  if (of == Of::LockFile) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    // A folder that cannot be made (read-only, out of inodes) is the cause to tell,
    // not the lock file missing from it.
    if (ec) throw FileError(file_.parent_path(), "cannot be made to hold the lock: " + ec.message());
  }
  WaitShown shown{wait};
  for (std::chrono::milliseconds waited{0};; waited += kPoll) {
    if (auto lock = TryTakeLock(file_, folder, of)) {
      held.emplace(file_, Held{std::move(*lock), 1});
      return;
    }
    if (waited >= wait.limit) break;
    if (!shown.shown && wait.waiting) wait.waiting(LockWaitText(folder));
    shown.shown = true;
    if (!wait.pause) {
      std::this_thread::sleep_for(kPoll);
    } else if (!wait.pause(kPoll)) {
      break;
    }
  }
  throw BusyError("Another Varnex Holl is at work in " + Quoted(folder) +
                  ".  Nothing was changed; try again when it has finished.");
}

FolderLock::~FolderLock() {
  auto& held = HeldLocks();
  const auto it = held.find(file_);
  if (it != held.end() && --it->second.holders == 0) held.erase(it);
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, const LockWait& wait)
    : FolderLock(folder / kLockFileName, folder, wait) {}

std::filesystem::path GameDirectoryLockFile(const std::filesystem::path& gameDir) {
  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(gameDir, ec), ec);
  if (ec) canonical = std::filesystem::absolute(gameDir);
  // A trailing separator names the same directory.
  if (!canonical.has_filename() && canonical.has_parent_path() && canonical != canonical.root_path()) {
    canonical = canonical.parent_path();
  }
  // Where names match without regard to case, every spelling of the path takes one lock.
  std::filesystem::path spelled = canonical.root_path();
  for (const auto& part : canonical.relative_path()) spelled = SpelledAsOnDisk(spelled / part);
  const auto text = PathToUtf8(spelled);
  const auto fingerprint = ContentFingerprint(AsBytes(text));
  return GameLockFolder() / (fingerprint.substr(fingerprint.find(' ') + 1) + ".lock");
}

// The folder's own lock is known in this process by the name of the other with ".folder".
GameDirectoryLock::GameDirectoryLock(const std::filesystem::path& gameDir, const LockWait& wait)
    : everyUsers_(std::filesystem::path(GameDirectoryLockFile(gameDir)).replace_extension(".folder"), gameDir, wait,
                  FolderLock::Of::Folder),
      usersOwn_(GameDirectoryLockFile(gameDir), gameDir, wait) {}

}  // namespace vh
