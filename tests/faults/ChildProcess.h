// Runs a piece of a test in a child process under faults that a player's machine
// can have: a full disk, as a file size limit with SIGXFSZ ignored (a write past
// the limit then fails as on a full disk instead of killing the process), and an
// ordinary user's rights, so that file modes apply even when the tests run as root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/RunVh.h"
#include "support/ScriptedUserInterface.h"

namespace vh::test {

struct Faults {
  std::optional<std::uintmax_t> fileSizeLimit = std::nullopt;  // bytes a file may reach
  // Run as the unprivileged user "nobody" when the tests run as root; dir then
  // belongs to that user for the rest of the test.
  bool unprivileged = false;
  // Ended by an alarm after so many seconds, so that code that would wait for ever
  // (a read from a FIFO) fails its test instead of holding it up.
  std::optional<unsigned> seconds = std::nullopt;
  // Files that stay root's, another user's for the unprivileged run.
  std::vector<std::filesystem::path> othersFiles = {};
};

struct ChildOutcome {
  int status = -1;                        // the body's result as the child's exit status; -1 when it did not exit
  std::vector<RecordedMessage> messages;  // what the child's user was told, in order
};

// Runs body in a child process under the faults, with a scripted user of its own.
// dir is the folder the body works in.
ChildOutcome RunWithFaults(const Faults& faults, const std::filesystem::path& dir,
                           const std::function<int(ScriptedUserInterface&)>& body);

// True when this process's rights ignore file modes, which unprivileged children then need.
bool RunningAsRoot();

// vh run from a child under the faults, as RunVh runs it: settings and data under
// home, no input, its output and errors caught.
using VhRun = VhResult;
VhRun RunVhWithFaults(const Faults& faults, const std::vector<std::string>& args, const std::filesystem::path& home);

// vh started in a child under the faults, to be stopped from outside.
class VhProcess {
 public:
  VhProcess(const Faults& faults, const std::vector<std::string>& args, const std::filesystem::path& home);
  ~VhProcess();
  VhProcess(const VhProcess&) = delete;
  VhProcess& operator=(const VhProcess&) = delete;

  // Kills it at once (SIGKILL) and waits for it; false when it had ended already.
  bool Kill();

 private:
  int pid_ = -1;
};

}  // namespace vh::test
