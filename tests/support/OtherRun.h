// Another Varnex Holl at work in a data folder (or a game directory): the lock
// file locked through a lock of its own, as another process holds it, until the
// object goes (or Release lets go of it early). Works against other processes and
// against this one's DataFolderLock (GameDirectoryLock) alike.
#pragma once

#include <filesystem>
#include <optional>

#include "base/Platform.h"

namespace vh::test {

class OtherRun {
 public:
  explicit OtherRun(const std::filesystem::path& dataFolder);
  // Another Varnex Holl writing the files of a game directory, whatever its data folder.
  static OtherRun InGameDirectory(const std::filesystem::path& gameDir);
  // The same as another user (another cache folder, sudo, a sandbox): only the
  // lock of the game directory itself, by the path given, is shared.
  static OtherRun AnotherUserInGameDirectory(const std::filesystem::path& gameDir);
  void Release() { lock_.reset(); }

 private:
  explicit OtherRun(std::optional<FileLock> lock);
  std::optional<FileLock> lock_;
};

}  // namespace vh::test
