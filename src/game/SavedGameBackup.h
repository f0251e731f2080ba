// The way back from "&Apply...": before a saved game is updated, a copy of it as
// it was is kept in the data folder. Every saved game has a folder of its own,
// told apart by its full path (every game's saves are SAVE1.GAM to SAVE10.GAM),
// holding the copies of its last updates with the time each was taken; "Restore
// &Saved Game..." (vh restore-save) puts the newest back, and only over the path
// it was taken from.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "base/Workspace.h"

namespace vh {

// The folder of the working directory that holds the saved games' folders.
inline constexpr std::string_view kSavedGameBackupFolder = "Saved Game Backups";
// The file in a saved game's folder that names the saved game (its full path, UTF-8).
inline constexpr std::string_view kSavedGamePathFile = "Saved game path.txt";
// How many copies each saved game keeps; the oldest go first.
inline constexpr std::size_t kSavedGameCopiesKept = 10;

// The title of the restore's messages.
inline constexpr const char* kRestoreSavedGameTitle = "Restore Saved Game";

// The saved game as its copies know it: the full path, links followed.
std::filesystem::path SavedGameIdentity(const std::filesystem::path& game);

// The folder that holds the copies of the saved game at that path: its file name
// and a fingerprint of its full path, in the backup folder.
std::filesystem::path SavedGameCopiesFolder(const Workspace& ws, const std::filesystem::path& game);

struct SavedGameCopy {
  std::filesystem::path file;
  std::uint64_t generation = 0;  // counts the copies of one saved game, the newest highest
  std::string takenAt;           // local time, "2026-12-21 18:14:49 CET"
};

// The copies kept of the saved game at that path, oldest first; none when its folder
// is missing or belongs to another path. Throws FileError when the folder cannot be read.
std::vector<SavedGameCopy> SavedGameCopies(const Workspace& ws, const std::filesystem::path& game);

// The newest copy of the saved game at that path, if there is one.
std::optional<SavedGameCopy> NewestSavedGameCopy(const Workspace& ws, const std::filesystem::path& game);

// Keeps bytes, the saved game as it is before an update, as its newest copy, taken
// at takenAt, and removes the oldest beyond kSavedGameCopiesKept. Throws FileError
// (nothing changed then but a copy that could not be completed).
void BackUpSavedGame(const Workspace& ws, const std::filesystem::path& game, ByteView bytes,
                     std::chrono::system_clock::time_point takenAt);

// Makes the saved game at path (bare names resolve against the working directory)
// its copy of that generation again, the newest when none is given, and reports
// it ("Restore Saved Game"): an information message naming the copy's time, or a
// warning when there is no such copy or it cannot be written back. True when it
// was put back.
bool RestoreSavedGame(const Workspace& ws, const std::string& path,
                      std::optional<std::uint64_t> generation = std::nullopt);

}  // namespace vh
