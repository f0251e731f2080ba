// The data folder's lock goes with the process that holds it, however it ends:
// a run killed while it holds the lock never keeps the next one out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/DataFolderLock.h"
#include "base/Platform.h"
#include "support/TempDir.h"

namespace vh {
namespace {

TEST(KilledLockHolderTest, TheLockGoesWithAKilledProcess) {
  const test::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const DataFolderLock writing(dir.path());
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_FALSE(FileLock::TryTake(dir / kLockFileName).has_value()) << "held by the child";
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_NO_THROW(DataFolderLock{dir.path()});
}

}  // namespace
}  // namespace vh
