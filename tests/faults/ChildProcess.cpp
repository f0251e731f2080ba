#include "faults/ChildProcess.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace vh::test {
namespace {

constexpr uid_t kNobody = 65534;

// A temporary folder that lasts as long as the test program: removed when it
// ends, by the parent alone (a forked child leaves it). prepare gives the folder
// the owner or rights its users need, or returns false.
class FolderForTheRun {
 public:
  FolderForTheRun(const std::string& stem, const std::function<bool(const std::string&)>& prepare) {
    std::string folder = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (mkdtemp(folder.data()) == nullptr || !prepare(folder)) {
      throw std::runtime_error("cannot make the folder " + folder);
    }
    folder_ = folder;
  }
  ~FolderForTheRun() {
    std::error_code ec;
    if (getpid() == owner_) std::filesystem::remove_all(folder_, ec);
  }
  FolderForTheRun(const FolderForTheRun&) = delete;
  FolderForTheRun& operator=(const FolderForTheRun&) = delete;

  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path folder_;
  pid_t owner_ = getpid();
};

// A cache folder of "nobody"'s, for the locks of game directories that a child
// which has dropped to it takes: the test program's own is root's. Made by the
// parent before any child starts.
const std::filesystem::path& CacheForNobody() {
  static const FolderForTheRun cache(
      "vh-cache-for-nobody", [](const std::string& folder) { return chown(folder.c_str(), kNobody, kNobody) == 0; });
  return cache.path();
}

void GiveToNobody(const std::filesystem::path& dir, const Faults& faults) {
  CacheForNobody();  // made now, before the child that uses it starts
  if (chown(dir.c_str(), kNobody, kNobody) != 0) throw std::runtime_error("cannot hand " + dir.string() + " over");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) {
      throw std::runtime_error("cannot hand " + entry.path().string() + " over");
    }
  }
  for (const auto& file : faults.othersFiles) {
    if (lchown(file.c_str(), 0, 0) != 0) throw std::runtime_error("cannot keep " + file.string());
  }
}

// Messages cross the pipe as: icon, title length, title, text length, text.
void WriteToPipe(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const auto written = write(fd, bytes, size);
    if (written <= 0) _exit(125);
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void SendText(int fd, const std::string& text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  WriteToPipe(fd, &size, sizeof size);
  WriteToPipe(fd, text.data(), text.size());
}

std::string ReadPipe(int fd) {
  std::string data;
  char buffer[4096];
  for (;;) {
    const auto got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  return data;
}

std::vector<RecordedMessage> ParseMessages(const std::string& data) {
  std::vector<RecordedMessage> messages;
  std::size_t at = 0;
  const auto take = [&](std::size_t size) {
    if (at + size > data.size()) throw std::runtime_error("the child's messages are cut short");
    auto part = data.substr(at, size);
    at += size;
    return part;
  };
  const auto takeText = [&] {
    std::uint32_t size = 0;
    const auto raw = take(sizeof size);
    std::copy(raw.begin(), raw.end(), reinterpret_cast<char*>(&size));
    return take(size);
  };
  while (at < data.size()) {
    const auto icon = static_cast<MessageIcon>(take(1)[0]);
    auto title = takeText();
    auto text = takeText();
    messages.push_back({icon, std::move(title), std::move(text)});
  }
  return messages;
}

// In the child: takes on the faults, or ends it.
void TakeOn(const Faults& faults) {
  if (faults.unprivileged && RunningAsRoot()) {
    if (setenv("XDG_CACHE_HOME", CacheForNobody().c_str(), 1) != 0) _exit(126);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(124);
  }
  if (faults.seconds) alarm(*faults.seconds);
  if (faults.fileSizeLimit) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(*faults.fileSizeLimit), static_cast<rlim_t>(*faults.fileSizeLimit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(123);
  }
}

// In the child: the body with a user of its own, whose messages go to the pipe.
[[noreturn]] void RunBody(int fd, const std::function<int(ScriptedUserInterface&)>& body) {
  ScriptedUserInterface ui;
  int status = 122;
  try {
    status = body(ui);
  } catch (...) {
    status = 121;  // an exception escaped the code under test
  }
  for (const auto& message : ui.messages) {
    const auto icon = static_cast<char>(message.icon);
    WriteToPipe(fd, &icon, 1);
    SendText(fd, message.title);
    SendText(fd, message.text);
  }
  _exit(status);
}

// Copies the file into folder where every user may run it; returns the copy.
std::filesystem::path CopyForEveryone(const std::filesystem::path& file, const std::filesystem::path& folder) {
  using std::filesystem::perms;
  const auto copy = folder / file.filename();
  std::filesystem::copy_file(file, copy);
  std::filesystem::permissions(
      copy, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
  return copy;
}

// The vh a child under the faults runs, chosen before the child drops its rights:
// for "nobody", a copy of vh and of the picture importer it runs from beside
// itself, in a folder every user may enter, since the build folder may lie where
// only root may go (a clone in /root).
std::string VhFor(const Faults& faults) {
  if (!faults.unprivileged || !RunningAsRoot()) return VH_CLI_PATH;
  static const FolderForTheRun folder("vh-for-nobody",
                                      [](const std::string& folder) { return chmod(folder.c_str(), 0755) == 0; });
  static const auto copy = [] {
    const std::filesystem::path program = VH_CLI_PATH;
    const auto importer = program.parent_path() / "vh-picture-import";
    if (std::filesystem::exists(importer)) CopyForEveryone(importer, folder.path());
    return CopyForEveryone(program, folder.path());
  }();
  return copy.string();
}

// A child process under the faults that runs child, which must not return.
int StartChild(const Faults& faults, const std::function<void()>& child) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start a child process");
  if (pid == 0) {
    TakeOn(faults);
    child();
    _exit(118);
  }
  return pid;
}

}  // namespace

bool RunningAsRoot() { return geteuid() == 0; }

ChildOutcome RunWithFaults(const Faults& faults, const std::filesystem::path& dir,
                           const std::function<int(ScriptedUserInterface&)>& body) {
  if (faults.unprivileged && RunningAsRoot()) GiveToNobody(dir, faults);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
  const int pid = StartChild(faults, [&] {
    close(fds[0]);
    RunBody(fds[1], body);
  });
  close(fds[1]);
  const auto data = ReadPipe(fds[0]);
  close(fds[0]);
  ChildOutcome outcome;
  outcome.status = WaitForVh(pid);
  outcome.messages = ParseMessages(data);
  return outcome;
}

VhRun RunVhWithFaults(const Faults& faults, const std::vector<std::string>& args, const std::filesystem::path& home) {
  if (faults.unprivileged && RunningAsRoot()) GiveToNobody(home, faults);
  return RunVhProgram(VhFor(faults), args, home, [&] { TakeOn(faults); });
}

VhProcess::VhProcess(const Faults& faults, const std::vector<std::string>& args, const std::filesystem::path& home) {
  if (faults.unprivileged && RunningAsRoot()) GiveToNobody(home, faults);
  pid_ = StartVh(VhFor(faults), args, home, [&] { TakeOn(faults); });
}

VhProcess::~VhProcess() {
  if (pid_ > 0) Kill();
}

bool VhProcess::Kill() {
  const bool running = waitpid(pid_, nullptr, WNOHANG) == 0;
  if (running) {
    kill(pid_, SIGKILL);
    WaitForVh(pid_);
  }
  pid_ = -1;
  return running;
}

}  // namespace vh::test
