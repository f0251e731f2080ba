// Where the program keeps a user's files: one settings file and one data
// directory per user. The desktop application and vh compute them the same way.
#pragma once

#include <filesystem>

namespace vh {

// The settings file "MOO2VxHl.ini": $XDG_CONFIG_HOME/varnex-holl/ (~/.config/varnex-holl/
// when unset) on Linux; the per-user application-data folder on Windows and macOS.
std::filesystem::path DefaultSettingsPath();

// The program's own directory and working directory (race files, default race pictures,
// "default.tec", the palette and the string file pieces): $XDG_DATA_HOME/varnex-holl/
// (~/.local/share/varnex-holl/ when unset) on Linux; the per-user application-data folder elsewhere.
std::filesystem::path DefaultDataDir();

// The settings file and the data folder that a run of the program works with.
struct UserFolders {
  std::filesystem::path settingsFile;
  std::filesystem::path dataDir;
};

// The file beside the program that makes a copy of it portable.
inline constexpr char kPortableMarkerName[] = "portable.txt";
// The folder beside a portable program that holds its settings file and its data.
inline constexpr char kPortableFolderName[] = "varnex-holl";

// The folders of the program in programDir. A portable copy (an ordinary file
// "portable.txt" beside the program, as in the Windows zip that players unpack
// onto a USB stick) keeps its settings and data in the folder "varnex-holl" beside
// the program and leaves nothing in the user's profile; any other copy works with
// DefaultSettingsPath and DefaultDataDir.
UserFolders UserFoldersFor(const std::filesystem::path& programDir);

// Where the locks of game directories are kept: "varnex-holl/game-locks" in the
// user's cache folder, which the user may write wherever the game lies.
std::filesystem::path GameLockFolder();

}  // namespace vh
