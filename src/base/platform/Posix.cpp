// The platform layer on Linux, macOS and the other Unix systems: what they
// share. What differs between them is in Linux.cpp and MacOS.cpp, of which the
// build compiles one.
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "base/FileError.h"
#include "base/Platform.h"
#include "base/platform/Posix.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

extern char** environ;

namespace vh {
namespace fs = std::filesystem;

fs::path posix::AbsolutePathFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

// Names are told apart by case here: the path as given is the one on disk.
fs::path SpelledAsOnDisk(const fs::path& path) { return path; }

fs::path HomeDir() {
  auto home = posix::AbsolutePathFromEnv("HOME");
  if (home.empty()) {
    if (const auto* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
  }
  return home.empty() ? fs::current_path() : home;
}

int RunProgram(const fs::path& program, const std::vector<std::string>& args) {
  const auto path = program.string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The arguments arrive as the bytes they were typed in, UTF-8 on every current system.
std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

// A terminal takes UTF-8 bytes as they are.
void UseUtf8Console() {}

// There is no registry.
std::optional<std::string> RegistryText(std::string_view, std::string_view) { return std::nullopt; }
std::vector<std::string> RegistrySubkeys(std::string_view) { return {}; }

bool TakeOwnerOf(const fs::path& file, const fs::path& like) {
  struct stat wanted {
  }, now{};
  if (stat(like.c_str(), &wanted) != 0 || stat(file.c_str(), &now) != 0) return false;
  if (wanted.st_uid == now.st_uid && wanted.st_gid == now.st_gid) return true;
  return chown(file.c_str(), wanted.st_uid, wanted.st_gid) == 0;
}

void FlushFileToDisk(const fs::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(file, std::string("cannot be opened to flush it to the disk: ") + std::strerror(errno));
  const bool flushed = posix::FlushToDisk(fd);
  const auto cause = errno;
  close(fd);
  if (!flushed) throw FileError(file, std::string("cannot be flushed to the disk: ") + std::strerror(cause));
}

void FlushFolderToDisk(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder that cannot be opened cannot be flushed either; the rename stands
  const bool flushed = fsync(fd) == 0 || errno == EINVAL;  // some file systems flush no folders
  const auto cause = errno;
  close(fd);
  if (!flushed) throw FileError(folder, std::string("cannot be flushed to the disk: ") + std::strerror(cause));
}

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Freed memory up to this much stays with the process, and blocks up to this
  // size come from the heap rather than a mapping of their own.
  constexpr int kKeptBytes = 32 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  mallopt(M_MMAP_THRESHOLD, kKeptBytes);
#endif
}

namespace {

// flock of what fd opened, or -1 when another process holds it; the descriptor is closed unless locked.
int LockedOrNone(int fd, const fs::path& path) {
  if (fd < 0) throw std::system_error(errno, std::generic_category(), path.string());
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  const int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) return -1;
  throw std::system_error(error, std::generic_category(), path.string());
}

}  // namespace

std::optional<FileLock> FileLock::TryTake(const fs::path& file) {
  const int fd = LockedOrNone(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644), file);
  if (fd < 0) return std::nullopt;
  return FileLock(fd);
}

// A folder opened for reading can be locked by anyone who may list it.
std::optional<FileLock> FileLock::TryTakeFolder(const fs::path& folder, const fs::path&) {
  const int fd = LockedOrNone(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder);
  if (fd < 0) return std::nullopt;
  return FileLock(fd);
}

FileLock::~FileLock() {
  if (handle_ != -1) close(static_cast<int>(handle_));  // closing the last descriptor releases the flock
}

}  // namespace vh
