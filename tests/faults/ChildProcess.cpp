#include "faults/ChildProcess.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace vh::test {
namespace {

constexpr uid_t kNobody = 65534;

void GiveToNobody(const std::filesystem::path& dir) {
  if (chown(dir.c_str(), kNobody, kNobody) != 0) throw std::runtime_error("cannot hand " + dir.string() + " over");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) {
      throw std::runtime_error("cannot hand " + entry.path().string() + " over");
    }
  }
}

// Messages cross the pipe as: icon, title length, title, text length, text.
void WriteAll(int fd, const void* data, std::size_t size) {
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
  WriteAll(fd, &size, sizeof size);
  WriteAll(fd, text.data(), text.size());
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

[[noreturn]] void RunChild(const Faults& faults, int fd, const std::function<int(ScriptedUserInterface&)>& body) {
  if (faults.unprivileged && RunningAsRoot()) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(124);
  }
  if (faults.fileSizeLimit) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(*faults.fileSizeLimit), static_cast<rlim_t>(*faults.fileSizeLimit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(123);
  }
  ScriptedUserInterface ui;
  int status = 122;
  try {
    status = body(ui);
  } catch (...) {
    status = 121;  // an exception escaped the code under test
  }
  for (const auto& message : ui.messages) {
    const auto icon = static_cast<char>(message.icon);
    WriteAll(fd, &icon, 1);
    SendText(fd, message.title);
    SendText(fd, message.text);
  }
  _exit(status);
}

}  // namespace

bool RunningAsRoot() { return geteuid() == 0; }

ChildOutcome RunWithFaults(const Faults& faults, const std::filesystem::path& dir,
                           const std::function<int(ScriptedUserInterface&)>& body) {
  if (faults.unprivileged && RunningAsRoot()) GiveToNobody(dir);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start a child process");
  if (pid == 0) {
    close(fds[0]);
    RunChild(faults, fds[1], body);
  }
  close(fds[1]);
  const auto data = ReadPipe(fds[0]);
  close(fds[0]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  ChildOutcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.messages = ParseMessages(data);
  return outcome;
}

}  // namespace vh::test
