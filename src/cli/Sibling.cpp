#include "cli/Sibling.h"

#include "base/Platform.h"

namespace vh::cli {

int RunSiblingProgram(const std::string& name, const std::vector<std::string>& args) {
  return RunProgram(OwnProgramDirectory() / name, args);
}

}  // namespace vh::cli
