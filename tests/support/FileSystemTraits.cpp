#include "support/FileSystemTraits.h"

#include <filesystem>
#include <system_error>

#include "support/TempDir.h"

namespace vh::test {

bool SymbolicLinksWork() {
  static const bool work = [] {
    const TempDir dir;
    std::error_code ec;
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

bool LongPathsWork() {
  static const bool work = [] {
    const TempDir dir;
    auto deep = dir.path();
    while (deep.native().size() < 300) deep /= std::string(40, 'd');
    std::error_code ec;
    std::filesystem::create_directories(deep, ec);
    return !ec && std::filesystem::is_directory(deep, ec);
  }();
  return work;
}

}  // namespace vh::test
