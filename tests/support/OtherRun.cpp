#include "support/OtherRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "base/DataFolderLock.h"

namespace vh::test {

OtherRun::OtherRun(const std::filesystem::path& dataFolder) {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("cannot make a pipe");
  pid_ = fork();
  if (pid_ == 0) {
    const DataFolderLock writing(dataFolder);
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  const bool holding = pid_ > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (!holding) throw std::runtime_error("the other run did not take the lock");
}

OtherRun::~OtherRun() { Kill(); }

void OtherRun::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace vh::test
