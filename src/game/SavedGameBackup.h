// The way back from "&Apply...": before a saved game is updated, a copy of it as
// it was is kept in the data folder, one per saved-game name (the latest), and
// "Restore &Saved Game..." (vh restore-save) puts it back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Workspace.h"

namespace vh {

// The folder of the working directory that holds the copies.
inline constexpr std::string_view kSavedGameBackupFolder = "Saved Game Backups";

// Where the copy of the saved game of that path is kept: its file name in the folder.
std::filesystem::path SavedGameBackupPath(const Workspace& ws, const std::filesystem::path& game);

// Keeps bytes, the saved game as it is before an update, as its copy, replacing an
// older copy of the same name. Throws FileError.
void BackUpSavedGame(const Workspace& ws, const std::filesystem::path& game, ByteView bytes);

// Makes the saved game at path (bare names resolve against the working directory)
// its copy again, and reports it ("Restore Saved Game"): an information message,
// or a warning when there is no copy or it cannot be written back.
void RestoreSavedGame(const Workspace& ws, const std::string& path);

}  // namespace vh
