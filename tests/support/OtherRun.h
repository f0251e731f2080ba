// Another Varnex Holl at work in a data folder: the folder's lock file locked
// through a lock of its own, as another process holds it, until the object goes
// (or Release lets go of it early). Works against other processes and against
// this one's DataFolderLock alike.
#pragma once

#include <filesystem>
#include <optional>

#include "base/Platform.h"

namespace vh::test {

class OtherRun {
 public:
  explicit OtherRun(const std::filesystem::path& dataFolder);
  void Release() { lock_.reset(); }

 private:
  std::optional<FileLock> lock_;
};

}  // namespace vh::test
