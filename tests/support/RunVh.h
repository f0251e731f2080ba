// Runs the command-line tool as a separate process, as a user would.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vh::test {

struct VhResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs vh with the arguments; its settings and data live under home, in
// home/config/varnex-holl/ and home/data/varnex-holl/ (XDG_CONFIG_HOME and
// XDG_DATA_HOME point there; on Windows vh's --settings and --data), so a real
// user's files are never touched. Line ends in out and err are "\n" everywhere.
// On Windows, runs at the same time need tags of their own, which name the files
// of their output; elsewhere output and errors come through pipes.
VhResult RunVh(const std::vector<std::string>& args, const std::filesystem::path& home, const std::string& tag = "vh");

#ifndef _WIN32
// What a child does before it becomes vh (takes on limits, drops its rights); it
// ends the child with _exit when it cannot.
using BeforeVh = std::function<void()>;

// The one way the tests start vh elsewhere than on Windows, which RunVh and the
// fault tests share: program (vh, or a copy of it) with the arguments, in a
// child that runs before first, with home as RunVh makes it and no input.
// StartVh leaves its output and errors unread (to /dev/null) and returns the
// child's process id; RunVhProgram waits for it and catches both.
int StartVh(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& home,
            const BeforeVh& before);
VhResult RunVhProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& home, const BeforeVh& before);

// The exit status of a child started by StartVh, once it ends; -1 when it did not exit.
int WaitForVh(int pid);
#endif

}  // namespace vh::test
