// Taking one record out of an LBX archive file and putting one back, by record
// number. They report their failures to the user (titles "LBXport" and
// "LBXtract", the archive's path in the text) and return false; true on success.
#pragma once

#include <filesystem>

#include "base/Bytes.h"
#include "base/Workspace.h"

namespace vh {

// Overwrites record n of the archive, in place, with all bytes of the source file,
// when the source is not longer than the record; nothing else of the archive changes.
[[nodiscard]] bool WriteLbxRecordFromFile(const Workspace& ws, const std::filesystem::path& archivePath, int n,
                                          const std::filesystem::path& sourcePath);

// The bytes of record n of the archive file, read without the rest of the archive
// (only its header and the record). Throws FileError (also for a record of more
// than 64 MiB), or ArchiveError as ExtractLbxRecord does.
Bytes ReadLbxRecord(const std::filesystem::path& archivePath, int n);

// Throws FileError, or ArchiveError (whose text does not name the file), unless the file is an LBX
// archive whose header agrees with its size (CheckLbxArchive); reads only the header,
// opening the file once. Returns its entry count.
int CheckLbxArchiveFile(const std::filesystem::path& archivePath);

// The entry count of the archive file, from its first bytes (LbxEntryCount).
int LbxFileEntryCount(const std::filesystem::path& archivePath);

// Writes record n of the archive to the destination file, replacing it as a whole.
[[nodiscard]] bool ExtractLbxRecordToFile(const Workspace& ws, const std::filesystem::path& archivePath, int n,
                                          const std::filesystem::path& destPath);

}  // namespace vh
