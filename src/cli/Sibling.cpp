#include "cli/Sibling.h"

#include <cstdint>
#include <filesystem>
#include <iterator>

#if defined(_WIN32)
#include <windows.h>
#include <process.h>
#else
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace vh::cli {
namespace {

std::filesystem::path OwnDirectory() {
  std::error_code ec;
#ifdef _WIN32
  wchar_t buffer[32768];
  const auto length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
  return std::filesystem::path(std::wstring(buffer, length)).parent_path();
#elif defined(__APPLE__)
  char buffer[4096];
  std::uint32_t size = sizeof buffer;
  if (_NSGetExecutablePath(buffer, &size) != 0) return {};
  return std::filesystem::weakly_canonical(buffer, ec).parent_path();
#else
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
#endif
}

// Beside vh in the build folder; installed, in the helper folder (VH_HELPER_DIR, relative
// to vh's folder: "../libexec/varnex-holl").
std::filesystem::path FindSibling(const std::string& name) {
  const auto own = OwnDirectory();
  std::error_code ec;
  if (std::filesystem::exists(own / name, ec)) return own / name;
  return (own / VH_HELPER_DIR / name).lexically_normal();
}

}  // namespace

int RunSiblingProgram(const std::string& name, const std::vector<std::string>& args) {
  const auto program = FindSibling(name).string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
#ifdef _WIN32
  const auto status = _spawnv(_P_WAIT, program.c_str(), argv.data());
  return status < 0 ? -1 : static_cast<int>(status);
#else
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
#endif
}

}  // namespace vh::cli
