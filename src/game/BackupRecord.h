// What each backup of the game's files was when it was made: the file it was
// taken from and its number of records, kept beside the backups in
// the game directory, so that the restore judges a backup on its own, whatever
// has become of the file it was taken from.
// Format: docs/formats/backup-record.md
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

inline constexpr std::string_view kBackupRecordName = "varnex-holl-backups.ini";

struct BackupFacts {
  std::string of;  // the data file, as the program spells it ("races.lbx")
  int records = 0;
};

// Notes the backup that was just made of the data file `of`, an LBX archive of
// so many records, in the record of its folder, on the disk before it returns.
// Throws FileError when the record cannot be written.
void RecordBackup(const std::filesystem::path& backup, std::string_view of, int records);

// What the record says the backup was; none when it says nothing of it (a
// backup made before backups were recorded) or cannot be read.
std::optional<BackupFacts> RecordedBackup(const std::filesystem::path& backup);

}  // namespace vh
