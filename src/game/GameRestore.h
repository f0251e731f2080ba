// The way back from an export: every data file that has a backup ("*.bak"
// beside it) is made identical to its backup again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Workspace.h"

namespace vh {

// The data files of the game directory that have a backup, in the order they are checked.
std::vector<std::string> GameFilesWithBackups(std::string_view gameDir);

// Copies each backup over its data file, in place (the file is not recreated), so
// that the data file is identical to its backup byte for byte: a file that grew is
// cut back to the backup's length. Reports what it restored ("Restore Game Files",
// information icon), or a warning naming each file that could not be restored, or
// that there were no backups.
void RestoreGameFiles(const Workspace& ws, std::string_view gameDir);

}  // namespace vh
