// Where the game is installed, as the directory prompts propose it.
#pragma once

#include <filesystem>
#include <string>

namespace vh {

// The answer the directory prompts propose: where the platform's installer puts
// the game ("c:\mps\orion2\" on Windows); elsewhere the first usual install
// location under the home folder that holds the game (GOG or CD installs in Wine,
// Lutris or Heroic prefixes, Steam, DOSBox folders), else the Wine equivalent of
// "c:\mps\orion2\": ~/.wine/drive_c/mps/orion2/.
std::string DefaultGameDirectory();
// The search under a given home folder.
std::string FindGameDirectory(const std::filesystem::path& home);

}  // namespace vh
