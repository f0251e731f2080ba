/*
 * Finds out by trial in a temporary directory what the file system allows; a static local keeps
 * each answer, so the trial runs once per process.
 */
#include "support/FileSystemTraits.h"

#include <filesystem>
#include <system_error>

#include "support/TempDir.h"

namespace vh::test {

bool SymbolicLinksWork() {
  static const bool work = [] {
    const TempDir dir;
    std::error_code ec;
    // With ec a refused link gives false instead of an exception.
    std::filesystem::create_symlink(dir.Write("target", Bytes{1}), dir / "link", ec);
    return !ec;
  }();
  return work;
}

bool NamesAreCaseSensitive() {
  static const bool sensitive = [] {
    const TempDir dir;
    dir.Write("name", Bytes{1});
    std::error_code ec;
    return !std::filesystem::exists(dir / "NAME", ec);
  }();
  return sensitive;
}

}  // namespace vh::test
