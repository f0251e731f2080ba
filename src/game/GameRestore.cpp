#include "game/GameRestore.h"

#include <system_error>

#include "base/Files.h"
#include "game/GameDirectory.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTitle = "Restore Game Files";

std::string BackupName(std::string_view name) { return ChangeExtension(name, "bak"); }

// The data file becomes the backup's bytes, written over it in place, then cut to their length.
void RestoreFile(const fs::path& backup, const fs::path& file) {
  const auto bytes = ReadFileBytes(backup);
  if (!IsRegularFile(file)) {
    WriteFileAtomic(file, bytes);
    return;
  }
  WriteInPlace(file, 0, bytes, /*allowGrowth=*/true);
  std::error_code ec;
  fs::resize_file(file, bytes.size(), ec);
  if (ec) throw FileError(file, "cannot be cut back to " + std::to_string(bytes.size()) + " bytes: " + ec.message());
}

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::vector<std::string> GameFilesWithBackups(std::string_view gameDir) {
  std::vector<std::string> names;
  for (const auto name : kRequiredGameFiles) {
    if (GameFileExists(gameDir, BackupName(name))) names.emplace_back(name);
  }
  return names;
}

void RestoreGameFiles(const Workspace& ws, std::string_view gameDir) {
  const auto names = GameFilesWithBackups(gameDir);
  if (names.empty()) {
    ws.ui.Warn(kTitle, "There are no backups of the game's files in " + Quoted(gameDir) + ".");
    return;
  }
  std::vector<std::string> restored;
  for (const auto& name : names) {
    const auto file = ResolveGameFile(gameDir, name);
    const auto backup = ResolveGameFile(gameDir, BackupName(name));
    try {
      RestoreFile(backup, file);
      restored.push_back(PathToUtf8(file.filename()));
    } catch (const FileError& error) {
      ws.ui.Warn(kTitle, "Error restoring file " + Quoted(file) + " from its backup: " + error.what());
    }
  }
  if (!restored.empty()) {
    ws.ui.Inform(kTitle, "Restored from their backups in " + Quoted(gameDir) + ": " + Join(restored) + ".");
  }
}

}  // namespace vh
