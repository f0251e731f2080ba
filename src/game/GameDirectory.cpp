#include "game/GameDirectory.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "base/AsciiCase.h"
#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "game/BackupRecord.h"
#include "game/InstallSearch.h"
#include "lbx/LbxFiles.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCdPromptText =
    "Varnex Holl needs to copy a couple of files from your MOO2 CD.  Please place the CD in the drive and "
    "enter its path below.";
constexpr std::string_view kCdCopyFailed =
    "Error copying files from CD.  This may cause some problems when editing races.";

bool IsWanted(const fs::path& path, bool wantDirectory) {
  std::error_code ec;
  return wantDirectory ? fs::is_directory(path, ec) : IsRegularFile(path);
}

// Every entry of dir of the wanted kind whose name equals name without regard to
// case, in sorted order.
std::vector<fs::path> Spellings(const fs::path& dir, std::string_view name, bool wantDirectory) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsIgnoringCase(PathToUtf8(it->path().filename()), name) && IsWanted(it->path(), wantDirectory)) {
      found.push_back(it->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The entry of dir whose name equals name without regard to case; of several,
// the first in sorted order, whichever spelling was asked for.
std::optional<fs::path> FindEntry(const fs::path& dir, std::string_view name, bool wantDirectory) {
  // Of the names that differ only in case, the one in capitals sorts first, and
  // it is how a DOS install spells its files: looked for before the whole
  // directory is read.
  std::string capitals(name);
  std::transform(capitals.begin(), capitals.end(), capitals.begin(), AsciiUpper);
  const bool bare = !PathFromUtf8(name).has_parent_path();
  // Where names match without regard to case (Windows) this finds any spelling,
  // and there is only one.
  const auto spelled = dir / PathFromUtf8(bare ? capitals : std::string(name));
  if (IsWanted(spelled, wantDirectory)) return SpelledAsOnDisk(spelled);
  if (!bare) return std::nullopt;
  const auto found = Spellings(dir, name, wantDirectory);
  if (found.empty()) return std::nullopt;
  return found.front();
}

// An entry of dir of any kind whose name equals name without regard to case (the
// first in sorted order): a game file that is there but is no ordinary file (a
// FIFO, a folder) is named by what reads or writes it, and refused by name,
// instead of being taken for missing and made again beside it in another spelling.
std::optional<fs::path> FindAnyEntry(const fs::path& dir, std::string_view name) {
  std::optional<fs::path> first;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsIgnoringCase(PathToUtf8(it->path().filename()), name) && (!first || it->path() < *first)) {
      first = it->path();
    }
  }
  return first;
}

// An ordinary file at a full path; a relative one would depend on the current directory.
bool IsFileAt(const fs::path& path) { return path.is_absolute() && IsRegularFile(path); }

FileError NotMadeWritable(const fs::path& path, const std::error_code& ec) {
  return FileError(path, "cannot be written: it is read-only and cannot be made writable: " + ec.message());
}

void MakeWritable(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!ec && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  if (ec) throw NotMadeWritable(path, ec);
  CheckWritable(path);
}

// Refuses, before anything is changed, a file that is not writable and whose
// attributes this user cannot change (another user's file).
void CheckCanBeMadeWritable(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!ec && (status.permissions() & fs::perms::owner_write) != fs::perms::none) return CheckWritable(path);
  if (!ec) fs::permissions(path, status.permissions(), fs::perm_options::replace, ec);  // changes nothing
  if (ec) throw NotMadeWritable(path, ec);
}

// A whole copy that is never left half-written, made writable as files copied from a CD are not.
void CopyGameFile(const fs::path& from, const fs::path& to) {
  for (const auto& path : {from, to}) {
    if (!path.is_absolute()) throw FileError(path, "is not a full path");
  }
  WriteFileAtomic(to, ReadFileBytes(from));
  MakeWritable(to);
}

// What the backup is as it was made, for the restore to judge it by. A copy of a
// damaged file is no archive and goes unnoted (the restore refuses it), and a
// record that cannot be written leaves the backup to be judged as before records.
void NoteBackup(const fs::path& backup, std::string_view of) {
  try {
    RecordBackup(backup, of, CheckLbxArchiveFile(backup));
  } catch (const std::runtime_error&) {
  }
}

}  // namespace

void CheckWritable(const fs::path& path) {
  errno = 0;
  std::fstream probe(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!probe) {
    const auto cause = errno != 0 ? std::generic_category().message(errno) : "it cannot be opened for writing";
    throw FileError(path, "cannot be written: " + cause);
  }
}

fs::path ResolveGameFile(const fs::path& gameDir, std::string_view name) {
  // A relative directory is never looked into: it would depend on the current directory.
  if (!gameDir.is_absolute()) return gameDir / PathFromUtf8(name);
  if (auto file = FindEntry(gameDir, name, false)) return *file;
  if (PathFromUtf8(name).has_parent_path()) return gameDir / PathFromUtf8(name);
  return FindAnyEntry(gameDir, name).value_or(gameDir / PathFromUtf8(name));
}

GameDirectoryListing::GameDirectoryListing(const fs::path& gameDir) : dir_(gameDir) {
  if (!dir_.is_absolute()) return;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    // The listing tells the kind of all but links, which alone are looked at again.
    std::error_code kind;
    entries_.push_back({it->path(), it->is_regular_file(kind) && !kind});
  }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
}

bool GameDirectoryListing::Entry::IsFileNamed(std::string_view name) const {
  return ordinaryFile && EqualsIgnoringCase(PathToUtf8(path.filename()), name);
}

fs::path GameDirectoryListing::Resolve(std::string_view name) const {
  // Of the spellings of a name, the one in capitals sorts first, as ResolveGameFile takes it.
  for (const auto& entry : entries_) {
    if (entry.IsFileNamed(name)) return entry.path;
  }
  // Something of that name that is no ordinary file is named, as ResolveGameFile does.
  for (const auto& entry : entries_) {
    if (EqualsIgnoringCase(PathToUtf8(entry.path.filename()), name)) return entry.path;
  }
  return dir_ / PathFromUtf8(name);
}

std::vector<fs::path> GameDirectoryListing::Spellings(std::string_view name) const {
  std::vector<fs::path> found;
  for (const auto& entry : entries_) {
    if (entry.IsFileNamed(name)) found.push_back(entry.path);
  }
  return found;
}

bool GameDirectoryListing::Exists(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.IsFileNamed(name); });
}

std::optional<fs::path> FindFolderIgnoringCase(const fs::path& dir, std::string_view name) {
  return FindEntry(dir, name, true);
}

bool FileExists(std::string_view name) {
  const bool blank = std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
  return !blank && IsFileAt(PathFromUtf8(name));
}

bool GameFileExists(const fs::path& gameDir, std::string_view name) { return IsFileAt(ResolveGameFile(gameDir, name)); }

std::string BackupName(std::string_view name) { return PathToUtf8(PathFromUtf8(name).replace_extension("bak")); }

bool BackupFile(const Workspace& ws, const fs::path& gameDir, std::string_view name) {
  const auto backupName = BackupName(name);
  if (GameFileExists(gameDir, backupName)) return true;
  // Named as they are spelled on disk, the backup as it is made.
  const auto file = ResolveGameFile(gameDir, name);
  const auto backup = ResolveGameFile(gameDir, backupName);
  try {
    const auto writing = ws.WritingGame(gameDir);
    CopyGameFile(file, backup);
    NoteBackup(backup, name);
    return true;
  } catch (const BusyError& error) {
    ws.ui.Warn("Backup", "The file " + Quoted(file) + " was not backed up: " + error.what());
  } catch (const FileError& error) {
    // The failure names the one of the two it is about.
    ws.ui.Warn("Backup", "Error backing up file " + Quoted(file) + " as " + Quoted(backup) + ": " + error.what() + ".");
  }
  return false;
}

bool CopyCdFiles(const Workspace& ws, std::string_view first, std::string_view second, const fs::path& gameDir) {
  std::optional<fs::path> cdPath;
  const auto askForCd = [&] {
    cdPath = DirectoryFromText(
        ws.ui.PromptDirectory("Copying CD Files", std::string(kCdPromptText), DirectoryText(DefaultCdPath())));
  };
  // The game directory's lock is held for each copy, not while the player is asked.
  const auto copy = [&](std::string_view name) {
    const auto writing = ws.WritingGame(gameDir);
    CopyGameFile(ResolveGameFile(*cdPath, name), ResolveGameFile(gameDir, name));
  };
  try {
    if (!GameFileExists(gameDir, first)) {
      askForCd();
      copy(first);
    }
    if (GameFileExists(gameDir, second)) return true;
    if (!cdPath) askForCd();
    copy(second);
    return true;
  } catch (const BusyError& error) {
    ws.ui.Warn("CD Copy", error.what());
  } catch (const FileError&) {
    ws.ui.Warn("CD Copy", std::string(kCdCopyFailed));
  }
  return false;
}

namespace {

// Says once which game files, or backups of them, have more than one spelling.
void ReportSeveralSpellings(const Workspace& ws, const fs::path& gameDir, const GameDirectoryListing& files) {
  std::vector<std::string> names(kRequiredGameFiles.begin(), kRequiredGameFiles.end());
  for (const auto name : kRequiredGameFiles) names.push_back(BackupName(name));
  std::string list;
  for (const auto& name : names) {
    const auto spellings = files.Spellings(name);
    if (spellings.size() < 2) continue;
    list += "\n   ";
    for (const auto& spelling : spellings) {
      list += ' ';
      list += Quoted(spelling.filename());
    }
  }
  if (list.empty()) return;
  ws.ui.Inform("Game Files", "The game directory " + Quoted(DirectoryText(gameDir)) +
                                 " holds game files under more than one spelling:" + list +
                                 "\nVarnex Holl works on the first of each, in backups, the export and the restore "
                                 "alike.");
}

}  // namespace

GameFilesFound FindGameFilesOrAsk(const Workspace& ws, fs::path& gameDir) {
  const GameDirectoryListing listing(gameDir);
  const bool present = std::all_of(kRequiredGameFiles.begin(), kRequiredGameFiles.end(),
                                   [&](std::string_view name) { return listing.Exists(name); });
  if (present) {
    ReportSeveralSpellings(ws, gameDir, listing);
    std::vector<fs::path> files;
    for (const auto name : kRequiredGameFiles) files.push_back(listing.Resolve(name));
    std::string unwritable;
    for (const auto& file : files) {
      try {
        CheckCanBeMadeWritable(file);
      } catch (const FileError& error) {
        unwritable += std::string("\n    ") + error.what();
      }
    }
    if (!unwritable.empty()) {
      // Designing races and choosing another directory need no write access: the
      // export, which does, refuses such a file itself.
      ws.ui.Warn("Game Files", "These game files cannot be written, so the export will refuse until they can be:" +
                                   unwritable + "\nNo game file was changed.");
      return {.present = true, .writable = false};
    }
    for (const auto& file : files) MakeWritable(file);
    return {.present = true, .writable = true};
  }
  // A required file that is there but is no ordinary file (a FIFO, a folder) is named, not only called missing.
  std::string notFiles;
  for (const auto name : kRequiredGameFiles) {
    const auto entry = listing.Resolve(name);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(entry, ec))) continue;
    try {
      CheckOrdinaryFile(entry);
    } catch (const FileError& error) {
      notFiles += std::string("\n    ") + error.what();
    }
  }
  if (!notFiles.empty()) ws.ui.Warn("Game Files", "These game files are there but are no ordinary files:" + notFiles);
  AskForGameDirectory(ws, gameDir);
  return {};
}

bool HoldsAnyGameFile(const fs::path& gameDir) {
  return std::any_of(kRequiredGameFiles.begin(), kRequiredGameFiles.end(),
                     [&](std::string_view name) { return GameFileExists(gameDir, name); });
}

void AskForGameDirectory(const Workspace& ws, fs::path& gameDir) {
  const auto question = "One or more files required by Varnex Holl are missing from the specified game directory " +
                        Quoted(DirectoryText(gameDir)) +
                        ".  Please confirm the directory where MOO2 is installed below.  Cancel to exit.";
  const auto answer =
      ws.ui.PromptDirectory(std::string(kGameDirectoryTitle), question, DirectoryText(DefaultGameDirectory()));
  if (answer.empty()) throw Cancelled();
  gameDir = DirectoryFromText(answer);
}

}  // namespace vh
