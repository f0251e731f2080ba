// A lock whose folder cannot be made (a read-only or full cache folder) is
// refused naming that folder and why, not the lock file missing from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/DataFolderLock.h"
#include "base/FileError.h"
#include "base/PathText.h"
#include "faults/ChildProcess.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

TEST(LockFolderFaultsTest, AFolderThatCannotBeMadeIsNamedWithTheCause) {
  const test::TempDir dir;
  const auto cache = dir / "cache";
  fs::create_directories(cache);
  fs::permissions(cache, fs::perms::owner_read | fs::perms::owner_exec);
  const auto folder = cache / "varnex-holl";
  std::string said;
  const auto outcome = test::RunWithFaults({.unprivileged = true}, dir.path(), [&](test::ScriptedUserInterface&) {
    try {
      DataFolderLock lock(folder);
      return 0;
    } catch (const FileError& error) {
      const std::string expected = Quoted(folder) + ": cannot be made to hold the lock: Permission denied";
      return error.what() == expected ? 1 : 2;
    }
  });
  fs::permissions(cache, fs::perms::owner_all);
  EXPECT_EQ(outcome.status, 1) << "the folder named, with the cause";
}

}  // namespace
}  // namespace vh
