// The platform layer on Linux and the other Unix systems but macOS: the folders
// of the XDG conventions. The rest is Posix.cpp's.
#include <unistd.h>

#include <system_error>

#include "base/Platform.h"
#include "base/platform/Posix.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

fs::path XdgBase(const char* variable, const char* fallback) {
  auto base = posix::AbsolutePathFromEnv(variable);
  return base.empty() ? HomeDir() / fallback : base;
}

}  // namespace

fs::path UserConfigBase() { return XdgBase("XDG_CONFIG_HOME", ".config"); }
fs::path UserDataBase() { return XdgBase("XDG_DATA_HOME", ".local/share"); }
fs::path UserCacheBase() { return XdgBase("XDG_CACHE_HOME", ".cache"); }

fs::path OwnProgramDirectory() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

bool posix::FlushToDisk(int fd) { return fsync(fd) == 0; }

}  // namespace vh
