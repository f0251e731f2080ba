#include "cli/Sibling.h"

#include <filesystem>
#include <system_error>

#include "base/Platform.h"

namespace vh::cli {
namespace {

// Beside vh in the build folder; installed, in the folder of helper programs
// (VH_HELPER_DIR, relative to vh's folder: "../libexec/varnex-holl").
std::filesystem::path FindSibling(const std::string& name) {
  const auto own = OwnProgramDirectory();
  std::error_code ec;
  if (std::filesystem::exists(own / name, ec)) return own / name;
  return (own / VH_HELPER_DIR / name).lexically_normal();
}

}  // namespace

int RunSiblingProgram(const std::string& name, const std::vector<std::string>& args) {
  return RunProgram(FindSibling(name), args);
}

}  // namespace vh::cli
