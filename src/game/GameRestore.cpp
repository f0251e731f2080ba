#include "game/GameRestore.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "base/AsciiCase.h"
#include "base/AtomicWrite.h"
#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "base/TextJoin.h"
#include "game/BackupRecord.h"
#include "game/DataPieces.h"
#include "game/GameDirectory.h"
#include "game/InterruptedExport.h"
#include "lbx/FormatErrors.h"
#include "lbx/LbxArchive.h"
#include "lbx/LbxFiles.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTitle = "Restore Game Files";

// A backup to write back, read and checked before anything is restored.
struct Restoration {
  fs::path file;
  Bytes bytes;
};

// The pieces themselves are thrown away: cutting them only shows whether the bytes can be cut. A
// failure is rewrapped as a FileError because that is the type RestoreGameFiles collects as a
// refusal.
void CheckStringsBackup(const fs::path& backup, ByteView bytes) {
  try {
    CutStringPieces(bytes);
  } catch (const std::runtime_error& error) {
    throw FileError(backup, std::string("does not hold the game's strings: ") + error.what());
  }
}

Restoration CheckedRestoration(const fs::path& gameDir, std::string_view name) {
  const auto file = ResolveGameFile(gameDir, name);
  const auto backup = ResolveGameFile(gameDir, BackupName(name));
  CheckBackup(backup, file);
  auto bytes = ReadFileBytes(backup);
  // The name arrives as spelled on disk, such as ESTRINGS.LBX, so the comparison must ignore case.
  if (EqualsIgnoringCase(name, "estrings.lbx")) CheckStringsBackup(backup, bytes);
  return {file, std::move(bytes)};
}

// The data file becomes the backup's bytes, written over it in place, then cut to their length.
void RestoreFile(const Restoration& restoration) {
  const auto& file = restoration.file;
  const auto& bytes = restoration.bytes;
  if (!IsRegularFile(file)) {
    WriteFileAtomic(file, bytes);
    return;
  }
  WriteInPlace(file, 0, bytes, /*allowGrowth=*/true);
  std::error_code ec;
  fs::resize_file(file, bytes.size(), ec);
  if (ec) throw FileError(file, "cannot be cut back to " + std::to_string(bytes.size()) + " bytes: " + ec.message());
  FlushFile(file);  // on the disk before the record of the restore goes
}

// The backup as its record says it was made, whatever has become of the data file.
void CheckAsMade(const fs::path& backup, const fs::path& file, const BackupFacts& made, int records) {
  const auto where = " (" + Quoted(backup.parent_path() / PathFromUtf8(kBackupRecordName)) + ")";
  if (!EqualsIgnoringCase(made.of, PathToUtf8(file.filename()))) {
    throw FileError(backup, "was made from '" + made.of + "', not from " + Quoted(file) + where);
  }
  if (records != made.records) {
    throw FileError(backup, "holds " + std::to_string(records) + " records, but held " + std::to_string(made.records) +
                                " when it was made" + where);
  }
}

// The backups that cannot be restored named; true when the others are to be restored.
bool RestoreTheOthers(UserInterface& ui, const std::vector<std::string>& refused, bool othersLeft, bool withoutAsking) {
  const auto text = "These backups cannot be restored:\n    " + Join(refused, "\n    ");
  if (!othersLeft) {
    ui.Warn(kTitle, text + "\nNothing was restored.");
    return false;
  }
  if (withoutAsking) {
    ui.Warn(kTitle, text + "\nThe other game files are restored from their backups.");
    return true;
  }
  return ui.Message(MessageIcon::Warning, kTitle,
                    text + "\nRestore the other game files from their backups?  No restores nothing.",
                    MessageButtons::YesNo) == MessageAnswer::Yes;
}

// Before the first file changes, so that a restore cut short is told and repaired.
bool RecordRestoreUnderway(const Workspace& ws, const fs::path& gameDir, const std::vector<std::string>& names) {
  std::vector<std::string> backups;
  for (const auto& name : names) backups.push_back(PathToUtf8(ResolveGameFile(gameDir, BackupName(name)).filename()));
  try {
    RecordExportUnderway(ws, {gameDir, backups, GameWork::Restore});
    return true;
  } catch (const FileError& error) {
    ws.ui.Warn(kTitle, std::string("Nothing was restored: the record that lets an interrupted restore be repaired "
                                   "cannot be written: ") +
                           error.what());
    return false;
  }
}

}  // namespace

std::vector<std::string> GameFilesWithBackups(const fs::path& gameDir) {
  std::vector<std::string> names;
  for (const auto name : kRequiredGameFiles) {
    // As the file is spelled on disk (ESTRINGS.LBX), which is how the player knows it.
    if (GameFileExists(gameDir, BackupName(name))) {
      names.push_back(PathToUtf8(ResolveGameFile(gameDir, name).filename()));
    }
  }
  return names;
}

void CheckBackup(const fs::path& backup, const fs::path& file) {
  int backupRecords = 0;
  try {
    backupRecords = CheckLbxArchiveFile(backup);
  } catch (const ArchiveError& error) {
    throw FileError(backup, std::string("is not an LBX archive of its size: ") + error.what());
  }
  if (const auto made = RecordedBackup(backup)) {
    CheckAsMade(backup, file, *made, backupRecords);
    return;
  }
  // Made before backups were noted: an undamaged data file is all there is to compare with.
  int fileRecords = 0;
  try {
    fileRecords = CheckLbxArchiveFile(file);
  } catch (const std::runtime_error&) {
    return;  // a damaged data file has nothing to compare with
  }
  if (backupRecords != fileRecords) {
    throw FileError(backup, "holds " + std::to_string(backupRecords) + " records and " + Quoted(file) + " " +
                                std::to_string(fileRecords) + ": it is the backup of another file");
  }
}

// Makes the same checks as CheckedRestoration but keeps no bytes; a check added to one belongs in
// the other too.
void CheckBackupForRestore(std::string_view name, const fs::path& backup, const fs::path& file) {
  CheckBackup(backup, file);
  if (EqualsIgnoringCase(name, "estrings.lbx")) CheckStringsBackup(backup, ReadFileBytes(backup));
}

bool RestoreGameFiles(const Workspace& ws, const fs::path& gameDir, bool othersWithoutAsking) {
  std::optional<GameDirectoryLock> writing;  // runs of other data folders may share the game
  try {
    writing.emplace(gameDir, ws.lockWait);
  } catch (const std::runtime_error& error) {
    ws.ui.Warn(kTitle, error.what());
    return false;
  }
  const auto names = GameFilesWithBackups(gameDir);
  if (names.empty()) {
    ws.ui.Warn(kTitle, "There are no backups of the game's files in " + Quoted(DirectoryText(gameDir)) + ".");
    return false;
  }
  std::vector<Restoration> checked;
  std::vector<std::string> refused;
  for (const auto& name : names) {
    try {
      checked.push_back(CheckedRestoration(gameDir, name));
    } catch (const FileError& error) {
      refused.emplace_back(error.what());
    }
  }
  if (!refused.empty() && !RestoreTheOthers(ws.ui, refused, !checked.empty(), othersWithoutAsking)) return false;
  if (!RecordRestoreUnderway(ws, gameDir, names)) return false;
  std::vector<std::string> restored;
  for (const auto& restoration : checked) {
    try {
      RestoreFile(restoration);
      restored.push_back(PathToUtf8(restoration.file.filename()));
    } catch (const FileError& error) {
      ws.ui.Warn(kTitle, "Error restoring file " + Quoted(restoration.file) + " from its backup: " + error.what());
    }
  }
  if (!restored.empty()) {
    ws.ui.Inform(
        kTitle, "Restored from their backups in " + Quoted(DirectoryText(gameDir)) + ": " + Join(restored, ", ") + ".");
  }
  const bool whole = refused.empty() && restored.size() == checked.size();
  // Every file is whole again: this restore, or an interrupted export into this directory, is over.
  if (whole && !ForgetInterruptedExport(ws, gameDir)) {
    ws.ui.Warn(kTitle, "The record of the interrupted export " +
                           Quoted(ws.InDataDir(std::string(kExportUnderwayRecord))) + " cannot be removed.");
    return false;
  }
  return whole;
}

}  // namespace vh
