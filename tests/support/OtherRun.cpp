#include "support/OtherRun.h"

#include <stdexcept>

#include "base/DataFolderLock.h"

namespace vh::test {

OtherRun::OtherRun(const std::filesystem::path& dataFolder) {
  std::filesystem::create_directories(dataFolder);
  lock_ = FileLock::TryTake(dataFolder / kLockFileName);
  if (!lock_) throw std::runtime_error("the data folder's lock is taken already");
}

}  // namespace vh::test
