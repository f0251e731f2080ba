#include "support/RunVh.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#endif

#include "base/PathText.h"
#include "base/Platform.h"

namespace vh::test {
namespace {

#ifdef _WIN32

// Gives an empty text for a file that cannot be opened.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

HANDLE OpenInherited(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  // The TRUE makes the handle inheritable, without which the child could not use it as a standard
  // stream.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Windows keeps a user's settings in a known folder that no variable moves, so vh
// is told where they are instead, unless the arguments name them already (vh
// takes each option once).
int Run(const std::vector<std::string>& args, const std::filesystem::path& home, const std::filesystem::path& out,
        const std::filesystem::path& err) {
  std::vector<std::string> all{VH_CLI_PATH};
  const auto given = [&](std::string_view option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  if (!given("--settings"))
    all.insert(all.end(), {"--settings", PathToUtf8(home / "config" / "varnex-holl" / "MOO2VxHl.ini")});
  if (!given("--data")) all.insert(all.end(), {"--data", PathToUtf8(home / "data" / "varnex-holl")});
  all.insert(all.end(), args.begin(), args.end());
  auto command = WindowsCommandLine(all);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInherited(L"NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = OpenInherited(out, GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = OpenInherited(err, GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  DWORD status = static_cast<DWORD>(-1);
  // Under Wine a process now and then does not start at all, with nothing run:
  // it is started again, twice, and a start that never comes is said in the
  // error text instead of looking like a failure of vh's own.
  bool started = false;
  DWORD why = 0;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    if (!started) why = GetLastError();
  }
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(handle);
  if (!started) {
    std::ofstream(err, std::ios::binary | std::ios::app)
        << "the test could not start " << VH_CLI_PATH << ": CreateProcessW failed with error " << why << "\n";
  }
  return static_cast<int>(status);
}

#else

// In the child: vh with the arguments, its output and errors to the given
// descriptors (-1: /dev/null), no input.
[[noreturn]] void ExecVh(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& home, const BeforeVh& before, int out, int err) {
  // Runs ahead of the redirection, so it still sees the standard streams inherited from the
  // parent.
  if (before) before();
  const int none = open("/dev/null", O_RDWR);
  if (none < 0 || dup2(none, 0) < 0 || dup2(out < 0 ? none : out, 1) < 0 || dup2(err < 0 ? none : err, 2) < 0) {
    // _exit skips the exit handlers and stream buffers copied from the test program. 119 stands
    // for a failed redirection, 120 below for a failed execv.
    _exit(119);
  }
  // Set in the child only, so the test program's own environment stays as it was.
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Returns only if it fails, so the line after it needs no condition.
  execv(program.c_str(), argv.data());
  _exit(120);
}

// A child that runs child, which never returns.
int Fork(const std::function<void()>& child) {
  // Output still in the buffers would be copied into the child and could be written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start a child process");
  // If child returned, the copy would go on running the tests beside the parent.
  if (pid == 0) child();
  return pid;
}

// Reads both pipes to their ends.
void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
  // Both pipes are watched together: if one were read to its end first, the child could block on
  // the other once it was full, and neither side would go on.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* texts[2] = {&out, &err};
  int remaining = 2;
  while (remaining > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // poll skips a negative descriptor, which marks a pipe that is done. A hang-up sets revents
      // as well, and read then reports the end with 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const auto got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --remaining;
      }
    }
  }
}

#endif

}  // namespace

#ifdef _WIN32
VhResult RunVh(const std::vector<std::string>& args, const std::filesystem::path& home, const std::string& tag) {
  const auto out = home / (tag + ".out");
  const auto err = home / (tag + ".err");
  VhResult result;
  result.status = Run(args, home, out, err);
  result.out = Slurp(out);
  result.err = Slurp(err);
  // The C runtime writes text with CR LF line ends.
  for (auto* text : {&result.out, &result.err}) std::erase(*text, '\r');
  return result;
}
#else
VhResult RunVh(const std::vector<std::string>& args, const std::filesystem::path& home, const std::string&) {
  return RunVhProgram(VH_CLI_PATH, args, home, {});
}

int StartVh(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& home,
            const BeforeVh& before) {
  return Fork([&] { ExecVh(program, args, home, before, -1, -1); });
}

VhResult RunVhProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& home, const BeforeVh& before) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("cannot make a pipe");
  const int pid = Fork([&] {
    // The child needs the write ends only.
    close(out[0]);
    close(err[0]);
    ExecVh(program, args, home, before, out[1], err[1]);
  });
  // The parent's copies of the write ends must go before reading, or the pipes would never come to
  // an end and ReadBoth would wait for ever.
  close(out[1]);
  close(err[1]);
  VhResult result;
  ReadBoth(out[0], err[0], result.out, result.err);
  // Waits only after the reading, because a child stuck on a full pipe would never exit.
  result.status = WaitForVh(pid);
  return result;
}

int WaitForVh(int pid) {
  int raw = 0;
  // A signal can interrupt the wait, which is then taken up again.
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and gives -1.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

}  // namespace vh::test
