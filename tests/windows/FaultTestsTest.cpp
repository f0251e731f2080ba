// Stands on Windows for the tests of faults/, which need a POSIX system: a child
// process forked with a file size limit (a full disk), killed with SIGKILL, or run
// as the user "nobody".
#include <gtest/gtest.h>

TEST(FaultTests, RunOnPosixSystemsOnly) {
  GTEST_SKIP() << "the full-disk, killed-process and unprivileged-user tests (tests/faults) need fork, setrlimit "
                  "and POSIX users; they run on Linux";
}
