// Every key of the settings file with the default its readers use.
#pragma once

#include <cstddef>
#include <string>

#include "race/RaceTable.h"
#include "shell/Settings.h"

namespace vh::setting {

// 0 until the first-run steps (game directory and race extraction) are done.
inline const IntSetting kInstalled{"Main", "Installed", 0};
// The game directory, ending in a separator. A program that is set up and has
// none is told so; it never goes looking for another installation.
inline const TextSetting kGameDir{"Main", "GameDir", ""};
// Race normalization of the saved-game update: non-zero for on.
inline const IntSetting kNormalize{"Options", "Normalize", 1};

// The race file of a slot: Race1 for slot 0 ... Race13 for slot 12.
inline TextSetting Race(std::size_t slot) { return {"Races", RaceKey(slot), ""}; }

// The folders the player added to the race library: Folder1 for the first, ...;
// the first missing or empty key ends the list.
inline TextSetting LibraryFolder(std::size_t index) { return {"Library", "Folder" + std::to_string(index + 1), ""}; }

}  // namespace vh::setting
