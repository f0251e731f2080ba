#include "game/GameDirectory.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "base/AsciiCase.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "game/InstallSearch.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCdPromptText =
    "Varnex Holl needs to copy a couple of files from your MOO2 CD.  Please place the CD in the drive and "
    "enter its path below.";
constexpr std::string_view kCdCopyFailed =
    "Error copying files from CD.  This may cause some problems when editing races.";

// The entry of dir whose name equals name without regard to case: the exact spelling
// when it is there, else the first such name in sorted order. Only entries of the
// wanted kind count.
std::optional<fs::path> FindEntry(const fs::path& dir, std::string_view name, bool wantDirectory) {
  const auto isWanted = [wantDirectory](const fs::path& p) {
    std::error_code ec;
    return wantDirectory ? fs::is_directory(p, ec) : IsRegularFile(p);
  };
  const auto spelled = dir / PathFromUtf8(name);
  if (isWanted(spelled)) return SpelledAsOnDisk(spelled);
  // Of the names that differ only in case, the one in capitals sorts first, and
  // it is how a DOS install spells its files: looked for before the whole
  // directory is read.
  std::string capitals(name);
  std::transform(capitals.begin(), capitals.end(), capitals.begin(), AsciiUpper);
  const bool bare = std::none_of(name.begin(), name.end(), IsPathSeparator);
  if (bare && capitals != name && isWanted(dir / PathFromUtf8(capitals))) {
    return SpelledAsOnDisk(dir / PathFromUtf8(capitals));
  }
  std::optional<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto candidate = PathToUtf8(it->path().filename());
    if (EqualsIgnoringCase(candidate, name) && isWanted(it->path()) &&
        (!found || candidate < PathToUtf8(found->filename()))) {
      found = it->path();
    }
  }
  return found;
}

// An ordinary file at a full path; a relative one would depend on the current directory.
bool IsFileAt(const fs::path& path) { return path.is_absolute() && IsRegularFile(path); }

void MakeWritable(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!ec && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  if (ec) throw FileError(path, "cannot be made writable: " + ec.message());
  std::fstream probe(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!probe) throw FileError(path, "is not writable");
}

// A whole copy that is never left half-written, made writable as files copied from a CD are not.
void CopyGameFile(const fs::path& from, const fs::path& to) {
  for (const auto& path : {from, to}) {
    if (!path.is_absolute()) throw FileError(path, "is not a full path");
  }
  WriteFileAtomic(to, ReadFileBytes(from));
  MakeWritable(to);
}

// The directory part of a path text, its last separator included.
std::string_view DirectoryPart(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && !IsPathSeparator(path[end - 1])) --end;
  return path.substr(0, end);
}

}  // namespace

std::string WithTrailingSeparator(std::string directory) {
  if (directory.empty() || !IsPathSeparator(directory.back())) directory += kPathSeparator;
  return directory;
}

fs::path ResolveGameFile(std::string_view gameDir, std::string_view name) {
  const auto dir = PathFromUtf8(gameDir);
  // A relative directory is never looked into: it would depend on the current directory.
  if (!dir.is_absolute()) return dir / PathFromUtf8(name);
  return FindEntry(dir, name, false).value_or(dir / PathFromUtf8(name));
}

std::optional<fs::path> FindFolderIgnoringCase(const fs::path& dir, std::string_view name) {
  return FindEntry(dir, name, true);
}

bool FileExists(std::string_view name) {
  const bool blank = std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
  return !blank && IsFileAt(PathFromUtf8(name));
}

bool GameFileExists(std::string_view gameDir, std::string_view name) {
  return IsFileAt(ResolveGameFile(gameDir, name));
}

std::string ChangeExtension(std::string_view name, std::string_view extension) {
  const auto fileName = name.substr(DirectoryPart(name).size());
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::string(name);
  return std::string(name.substr(0, name.size() - fileName.size() + dot + 1)) + std::string(extension);
}

void BackupFile(const Workspace& ws, std::string_view path) {
  const auto gameDir = DirectoryPart(path);
  const auto name = path.substr(gameDir.size());
  const auto backupName = ChangeExtension(name, "bak");
  if (GameFileExists(gameDir, backupName)) return;
  try {
    CopyGameFile(ResolveGameFile(gameDir, name), ResolveGameFile(gameDir, backupName));
  } catch (const FileError&) {
    ws.ui.Warn("Backup", "Error backing up file " + Quoted(path) + " as " + Quoted(backupName) + ".");
  }
}

void CopyCdFiles(const Workspace& ws, std::string_view first, std::string_view second, std::string_view gameDir) {
  std::string cdPath;
  const auto askForCd = [&] {
    cdPath = WithTrailingSeparator(
        ws.ui.PromptDirectory("Copying CD Files", std::string(kCdPromptText), DefaultCdPath()));
  };
  try {
    if (!GameFileExists(gameDir, first)) {
      askForCd();
      CopyGameFile(ResolveGameFile(cdPath, first), ResolveGameFile(gameDir, first));
    }
    if (GameFileExists(gameDir, second)) return;
    if (cdPath.empty()) askForCd();
    CopyGameFile(ResolveGameFile(cdPath, second), ResolveGameFile(gameDir, second));
  } catch (const FileError&) {
    ws.ui.Warn("CD Copy", std::string(kCdCopyFailed));
  }
}

bool CheckGameFiles(const Workspace& ws, std::string& gameDir) {
  const bool present = std::all_of(kRequiredGameFiles.begin(), kRequiredGameFiles.end(),
                                   [&](std::string_view name) { return GameFileExists(gameDir, name); });
  if (present) {
    try {
      for (const auto name : kRequiredGameFiles) MakeWritable(ResolveGameFile(gameDir, name));
      return true;
    } catch (const FileError&) {
      // A file that cannot be made writable counts as missing.
    }
  }
  AskForGameDirectory(ws, gameDir);
  return false;
}

bool HoldsAnyGameFile(std::string_view gameDir) {
  return std::any_of(kRequiredGameFiles.begin(), kRequiredGameFiles.end(),
                     [&](std::string_view name) { return GameFileExists(gameDir, name); });
}

void AskForGameDirectory(const Workspace& ws, std::string& gameDir) {
  const auto question = "One or more files required by Varnex Holl are missing from the specified game directory " +
                        Quoted(gameDir) +
                        ".  Please confirm the directory where MOO2 is installed below.  Cancel to exit.";
  const auto answer = ws.ui.PromptDirectory(std::string(kGameDirectoryTitle), question, DefaultGameDirectory());
  if (answer.empty()) throw ProgramEnd();
  gameDir = WithTrailingSeparator(answer);
}

}  // namespace vh
