// Where the game is installed, as the directory prompts propose it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// The answer the directory prompts propose: on Windows the first folder holding
// the game of those its installers record in the registry (GOG's entry for the
// game, Steam's libraries), then "C:\GOG Games\Master of Orion 2", else
// "c:\mps\orion2\"; elsewhere the first usual install location under the home
// folder that holds the game (GOG or CD installs in Wine, Lutris or Heroic
// prefixes, Steam, DOSBox folders), else the Wine equivalent of "c:\mps\orion2\":
// ~/.wine/drive_c/mps/orion2/.
std::filesystem::path DefaultGameDirectory();
// The search under a given home folder.
std::filesystem::path FindGameDirectory(const std::filesystem::path& home);

// The answer the CD prompt proposes: "E:\" on Windows, "/media/cdrom/" on Linux,
// "/Volumes/" on macOS.
std::filesystem::path DefaultCdPath();

// The folders where the registry says the game's installers put it, in the
// order they are tried: GOG's, then Steam's under each of its libraries.
std::vector<std::filesystem::path> RegisteredInstallFolders();

// The library folders that Steam's "steamapps/libraryfolders.vdf" lists, as
// the file's text, in its order (both the layout with a "path" in each entry and
// the older one with the folder as the entry's value).
std::vector<std::string> SteamLibraryFolders(std::string_view vdf);

}  // namespace vh
