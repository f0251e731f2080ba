/*
 * Turns UTF-8 names into paths under the workspace's folders.
 */
#include "base/Workspace.h"

#include "base/PathText.h"

namespace vh {

std::filesystem::path Workspace::Resolve(std::string_view name) const {
  const auto path = PathFromUtf8(name);
  if (path.is_absolute()) return path;
  return workingDir / path;
}

// An absolute name replaces dataDir, as the path operator has it.
std::filesystem::path Workspace::InDataDir(std::string_view name) const { return dataDir / PathFromUtf8(name); }

}  // namespace vh
