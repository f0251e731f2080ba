#include "game/SavedGameBackup.h"

#include <system_error>

#include "base/Files.h"
#include "game/SavedGame.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTitle = "Restore Saved Game";

}  // namespace

fs::path SavedGameBackupPath(const Workspace& ws, const fs::path& game) {
  return ws.workingDir / PathFromUtf8(kSavedGameBackupFolder) / game.filename();
}

void BackUpSavedGame(const Workspace& ws, const fs::path& game, ByteView bytes) {
  const auto backup = SavedGameBackupPath(ws, game);
  std::error_code ec;
  fs::create_directories(backup.parent_path(), ec);
  if (ec) throw FileError(backup.parent_path(), "cannot be made: " + ec.message());
  WriteFileAtomic(backup, bytes);
}

void RestoreSavedGame(const Workspace& ws, const std::string& path) {
  const auto game = ws.Resolve(path);
  const auto backup = SavedGameBackupPath(ws, game);
  if (!IsRegularFile(backup)) {
    ws.ui.Warn(kTitle, "There is no copy of " + Quoted(game.filename()) + " from before an update in " +
                           Quoted(backup.parent_path()) + ".");
    return;
  }
  try {
    const auto bytes = ReadFileBytes(backup, kMaxSavedGameSize);
    if (const auto problem = SavedGameProblem(bytes)) throw FileError(backup, *problem);
    WriteFileAtomic(game, bytes);
  } catch (const FileError& error) {
    ws.ui.Warn(kTitle, "Error restoring saved game " + Quoted(path) + ": " + error.what());
    return;
  }
  ws.ui.Inform(kTitle, Quoted(path) + " is as it was before the last update again.");
}

}  // namespace vh
