// The way back from an export: every data file that has a backup ("*.bak"
// beside it) is made identical to its backup again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Workspace.h"

namespace vh {

// The data files of the game directory that have a backup, in the order they are
// checked, each spelled as on disk.
std::vector<std::string> GameFilesWithBackups(const std::filesystem::path& gameDir);

// Throws FileError naming the backup unless it can be the backup of the data file,
// judged on its own: an LBX archive whose header agrees with its size, and, as
// the backup record (game/BackupRecord.h) says it was made, taken from that file
// and holding as many records. A backup made before backups were recorded holds
// as many records as the data file instead, when that is an undamaged archive
// (the export never changes their number).
void CheckBackup(const std::filesystem::path& backup, const std::filesystem::path& file);

// The whole check that RestoreGameFiles makes of the backup of the game file
// name (as the program spells it, "estrings.lbx"): CheckBackup, and for the
// string file that it holds the string pieces. Throws FileError naming the backup.
void CheckBackupForRestore(std::string_view name, const std::filesystem::path& backup,
                           const std::filesystem::path& file);

// Copies each backup over its data file, in place (the file is not recreated), so
// that the data file is identical to its backup byte for byte: a file that grew is
// cut back to the backup's length. Every backup is checked first (CheckBackup; the
// one of the string file must also hold the string pieces); when one fails, it is
// named and nothing is restored unless the player then answers Yes to restoring
// the others, or othersWithoutAsking answers so. Reports what it restored
// ("Restore Game Files", information icon), or a warning naming each file that
// could not be restored, or that there were no backups. Before the first file changes it records the restore as under
// way (game/InterruptedExport.h), and nothing is restored when that record cannot be written; when every file was
// restored, the record is removed, and with it that of an export into this directory that was interrupted. True when
// every file was restored and nothing was left to report.
bool RestoreGameFiles(const Workspace& ws, const std::filesystem::path& gameDir, bool othersWithoutAsking = false);

}  // namespace vh
