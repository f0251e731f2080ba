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

// Where the locks of game directories are kept: "varnex-holl/game-locks" in the
// user's cache folder, which the user may write wherever the game lies.
std::filesystem::path GameLockFolder();

}  // namespace vh
