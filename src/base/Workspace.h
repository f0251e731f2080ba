// The directories a core procedure works in, and the user it talks to.
// Nothing in the core relies on the process's current directory: bare file
// names resolve against workingDir.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/UserInterface.h"

namespace vh {

struct Workspace {
  UserInterface& ui;
  // The data folder: the default race bitmaps and the fixed files "temp.bmp" and "temp.lb".
  std::filesystem::path dataDir;
  // Where bare names resolve: race files, "default.tec", "lbPal.rgb", "EStrings.1", "EStrings.2".
  std::filesystem::path workingDir;

  // A full path stays as it is; a bare or relative one is taken from the working directory.
  std::filesystem::path Resolve(std::string_view name) const;
  // A file of the data folder.
  std::filesystem::path InDataDir(std::string_view name) const;
};

}  // namespace vh
