// The directories a core procedure works in, and the user it talks to.
// Nothing in the core relies on the process's current directory: bare file
// names resolve against workingDir.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/DataFolderLock.h"
#include "base/UserInterface.h"

namespace vh {

struct Workspace {
  UserInterface& ui;
  // The data folder: the default race bitmaps and the fixed files "temp.bmp" and "temp.lb".
  std::filesystem::path dataDir;
  // Where bare names resolve: race files, "default.tec", "lbPal.rgb", "EStrings.1", "EStrings.2".
  std::filesystem::path workingDir;
  // How a write waits for another run at work in the data folder.
  LockWait lockWait{};

  // A full path stays as it is; a bare or relative one is taken from the working directory.
  std::filesystem::path Resolve(std::string_view name) const;
  // A file of the data folder.
  std::filesystem::path InDataDir(std::string_view name) const;
  // The data folder's lock, held by the caller while it reads and writes; taken
  // after the player has answered, never across a dialog that waits for them.
  [[nodiscard]] DataFolderLock Writing() const { return DataFolderLock(dataDir, lockWait); }
  // The lock of a game directory, held besides the data folder's while the game's files are written.
  [[nodiscard]] GameDirectoryLock WritingGame(const std::filesystem::path& gameDir) const {
    return GameDirectoryLock(gameDir, lockWait);
  }
};

}  // namespace vh
