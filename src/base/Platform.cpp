/*
 * Finds the user's folders and the program's own, starts other programs, copies a file's ownership
 * and tunes the allocator, with the preprocessor choosing the branch for the platform. The folder
 * functions build on one another: an absolute path from the environment wins, else a default below
 * HomeDir is used. HomeDir in turn falls back to the account's entry on Unix and finally to the
 * current directory.
 */
#include "base/Platform.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves this declaration to the program; RunProgram hands the list to the child as its
// environment.
extern char** environ;
#endif

namespace vh {
namespace fs = std::filesystem;
namespace {

// A directory from the environment; a relative one does not count, as the XDG
// conventions say, so nothing ever lands in the current directory by accident.
fs::path FromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  fs::path path(value);
  // Unset, empty and relative values all come out as an empty path, so callers need only test
  // empty().
  return path.is_absolute() ? path : fs::path();
}

#if defined(_WIN32)
fs::path AppDataBase() {
  auto appData = FromEnv("APPDATA");
  return appData.empty() ? HomeDir() / "AppData" / "Roaming" : appData;
}
#elif !defined(__APPLE__)
fs::path XdgBase(const char* variable, const char* fallback) {
  auto base = FromEnv(variable);
  return base.empty() ? HomeDir() / fallback : base;
}
#endif

}  // namespace

bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

fs::path HomeDir() {
#ifdef _WIN32
  auto home = FromEnv("USERPROFILE");
#else
  auto home = FromEnv("HOME");
  if (home.empty()) {
    // getpwuid returns storage that a later call may overwrite, so the folder is copied into home
    // at once.
    if (const auto* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
  }
#endif
  return home.empty() ? fs::current_path() : home;
}

fs::path UserConfigBase() {
#if defined(_WIN32)
  return AppDataBase();
#elif defined(__APPLE__)
  return HomeDir() / "Library" / "Application Support";
#else
  return XdgBase("XDG_CONFIG_HOME", ".config");
#endif
}

fs::path UserDataBase() {
#if defined(_WIN32)
  return AppDataBase();
#elif defined(__APPLE__)
  return HomeDir() / "Library" / "Application Support";
#else
  return XdgBase("XDG_DATA_HOME", ".local/share");
#endif
}

std::optional<std::string> InstallerGameDirectory() {
#ifdef _WIN32
  return "c:\\mps\\orion2\\";
#else
  return std::nullopt;
#endif
}

std::string DefaultCdPath() {
#if defined(_WIN32)
  return "E:\\";
#elif defined(__APPLE__)
  return "/Volumes/";
#else
  return "/media/cdrom/";
#endif
}

fs::path OwnProgramDirectory() {
  std::error_code ec;
#if defined(_WIN32)
  wchar_t buffer[32768];
  const auto length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
  // A failed call reports length 0, which ends as an empty path.
  return fs::path(std::wstring(buffer, length)).parent_path();
#elif defined(__APPLE__)
  char buffer[4096];
  std::uint32_t size = sizeof buffer;
  if (_NSGetExecutablePath(buffer, &size) != 0) return {};
  // Links are resolved first, so the folder is that of the real executable. With ec passed, a
  // failure gives an empty path instead of an exception.
  return fs::weakly_canonical(buffer, ec).parent_path();
#else
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
#endif
}

int RunProgram(const fs::path& program, const std::vector<std::string>& args) {
  // argv holds bare pointers into this string and into args, so both must outlive the call that
  // starts the program.
  const auto path = program.string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // The spawn functions find the end of the list by this null pointer.
  argv.push_back(nullptr);
#ifdef _WIN32
  const auto status = _spawnv(_P_WAIT, path.c_str(), argv.data());
  return status < 0 ? -1 : static_cast<int>(status);
#else
  pid_t child = 0;
  // posix_spawn takes the path as it stands, without searching PATH, and returns an error number
  // rather than -1, hence the test against 0.
  if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit status and gives -1; one that calls exit(3) gives 3.
  if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
#endif
}

bool TakeOwnerOf(const fs::path& file, const fs::path& like) {
#ifdef _WIN32
  (void)file;
  (void)like;
  return true;
#else
  struct stat wanted {}, now {};
  if (stat(like.c_str(), &wanted) != 0 || stat(file.c_str(), &now) != 0) return false;
  // Equal ids return before chown, which an ordinary process may be refused.
  if (wanted.st_uid == now.st_uid && wanted.st_gid == now.st_gid) return true;
  return chown(file.c_str(), wanted.st_uid, wanted.st_gid) == 0;
#endif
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

}  // namespace vh
