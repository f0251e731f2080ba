// The platform layer on macOS: the folders under ~/Library, the program's path
// from the loader, and the flush that reaches the disk itself. The rest is
// Posix.cpp's.
#include <fcntl.h>
#include <mach-o/dyld.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

#include "base/Platform.h"
#include "base/platform/Posix.h"

namespace vh {
namespace fs = std::filesystem;

fs::path UserConfigBase() { return HomeDir() / "Library" / "Application Support"; }
fs::path UserDataBase() { return HomeDir() / "Library" / "Application Support"; }
fs::path UserCacheBase() { return HomeDir() / "Library" / "Caches"; }

fs::path OwnProgramDirectory() {
  char buffer[4096];
  std::uint32_t size = sizeof buffer;
  if (_NSGetExecutablePath(buffer, &size) != 0) return {};
  std::error_code ec;
  return fs::weakly_canonical(buffer, ec).parent_path();
}

// fsync leaves the data in the disk's own cache; F_FULLFSYNC, where the disk
// has it, empties that too.
bool posix::FlushToDisk(int fd) { return fcntl(fd, F_FULLFSYNC) == 0 || fsync(fd) == 0; }

}  // namespace vh
