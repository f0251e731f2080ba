/*
 * Takes a lock and keeps it in lock_, so that the code under test meets one already held. Each way
 * of taking it throws when the lock cannot be had, so a test never runs on without it.
 */
#include "support/OtherRun.h"

#include <stdexcept>
#include <utility>

#include "base/DataFolderLock.h"

namespace vh::test {

OtherRun::OtherRun(const std::filesystem::path& dataFolder) {
  std::filesystem::create_directories(dataFolder);
  lock_ = FileLock::TryTake(dataFolder / kLockFileName);
  if (!lock_) throw std::runtime_error("the data folder's lock is taken already");
}

OtherRun OtherRun::InGameDirectory(const std::filesystem::path& gameDir) {
  const auto file = GameDirectoryLockFile(gameDir);
  // The lock file's folder may not exist yet.
  std::filesystem::create_directories(file.parent_path());
  auto lock = FileLock::TryTake(file);
  if (!lock) throw std::runtime_error("the game directory's lock is taken already");
  return OtherRun(std::move(lock));
}

OtherRun OtherRun::AnotherUserInGameDirectory(const std::filesystem::path& gameDir) {
  auto lock = FileLock::TryTakeFolder(gameDir, GameDirectoryLockFile(gameDir).filename());
  if (!lock) throw std::runtime_error("the game directory itself is locked already");
  return OtherRun(std::move(lock));
}

// The static builders check the lock before handing it over.
OtherRun::OtherRun(std::optional<FileLock> lock) : lock_(std::move(lock)) {}

}  // namespace vh::test
