// The game directory and its preparation before the game's data files are
// changed: one-time backups, copies of missing files from the game CD, and the
// check that all seven data files the program works with are there.
//
// The game directory is a folder path (with or without a separator at its end);
// it becomes text only where the settings keep it or a message shows it
// (DirectoryText of base/PathText.h). Game file names match without regard to letter case,
// also on case-sensitive file systems: a DOS or GOG install has ESTRINGS.LBX
// where this program says "estrings.lbx". Every access to a game file goes
// through ResolveGameFile.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancelled.h"
#include "base/Platform.h"
#include "base/Workspace.h"

namespace vh {

// The data files the program works with, in the order they are checked.
inline constexpr std::array<std::string_view, 7> kRequiredGameFiles = {
    "estrings.lbx", "racename.lbx", "racestuf.lbx", "races.lbx", "starname.lbx", "shipname.lbx", "racesel.lbx"};
// The data files backed up at start-up, in this order, each beside itself as "*.bak".
inline constexpr std::array<std::string_view, 4> kBackedUpGameFiles = {"estrings.lbx", "racename.lbx", "racestuf.lbx",
                                                                       "races.lbx"};
// The pairs of data files copied from the game CD when missing, one CD prompt at most per pair.
inline constexpr std::array<std::array<std::string_view, 2>, 2> kCdGameFiles = {
    {{"starname.lbx", "shipname.lbx"}, {"races.lbx", "racesel.lbx"}}};

// The title of every prompt for the game directory, and the question of the first
// start and of "Set &Game Directory...".
inline constexpr std::string_view kGameDirectoryTitle = "MOO2 Directory";
inline constexpr std::string_view kGameDirectoryQuestion =
    "Enter the directory name for the location of 'Master of Orion II'.";

// The game file in the game directory: the existing ordinary file whose name equals
// name without regard to letter case; else an entry of that name that is no
// ordinary file (a FIFO, a folder), which whatever reads or writes it then refuses
// by name; else the game directory followed by name as spelled, which is how a
// file that does not exist yet gets created. Of several
// spellings, the first in sorted order, whichever spelling is asked for (capitals
// before small letters: RACES.LBX, then Races.lbx, then races.lbx), so that a
// backup, the export and the restore always work on the same file.
std::filesystem::path ResolveGameFile(const std::filesystem::path& gameDir, std::string_view name);

// The game files of one directory as ResolveGameFile finds them, from one
// reading of the directory: for an operation that looks up many names (the
// export looks up fourteen files and their backups). Which entries are ordinary
// files is known from that reading too, so a lookup asks the disk nothing.
class GameDirectoryListing {
 public:
  explicit GameDirectoryListing(const std::filesystem::path& gameDir);
  std::filesystem::path Resolve(std::string_view name) const;  // as ResolveGameFile
  bool Exists(std::string_view name) const;                    // as GameFileExists
  // Every ordinary file whose name equals name without regard to letter case, in sorted order.
  std::vector<std::filesystem::path> Spellings(std::string_view name) const;

 private:
  struct Entry {
    std::filesystem::path path;
    bool ordinaryFile = false;  // or a link that leads to one
    // An ordinary file whose name is name, the case of its letters aside.
    bool IsFileNamed(std::string_view name) const;
  };
  std::filesystem::path dir_;
  std::vector<Entry> entries_;  // every entry, sorted by path
};

// True when the name, taken literally (never as a pattern), is an ordinary file;
// directories do not count. A blank name, an unreachable drive or a bad path give false.
bool FileExists(std::string_view name);

// Throws FileError saying why when the file cannot be opened for writing; writes nothing.
void CheckWritable(const std::filesystem::path& path);

// True when ResolveGameFile finds the game file.
bool GameFileExists(const std::filesystem::path& gameDir, std::string_view name);

// The name of a game file's backup beside it: its extension replaced by "bak"
// ("races.lbx" is backed up as "races.bak").
std::string BackupName(std::string_view name);

// Makes the backup of the data file name of the game directory beside it
// (BackupName), unless a backup is there already: an
// existing backup is never overwritten, so it keeps the file as it was before the
// program first changed it. A backup that cannot be made is reported ("Backup") and
// the caller goes on. True when the backup is there.
bool BackupFile(const Workspace& ws, const std::filesystem::path& gameDir, std::string_view name);

// Copies whichever of the two data files is missing from the game directory from the
// game CD, asking for the CD's path once. A failure is reported ("CD Copy"); the
// second file is then not tried. True when nothing failed.
bool CopyCdFiles(const Workspace& ws, std::string_view first, std::string_view second,
                 const std::filesystem::path& gameDir);

// What FindGameFilesOrAsk found: true when all seven required files are there.
struct GameFilesFound {
  bool present = false;
  bool writable = false;  // else the files that cannot be written were reported
  explicit operator bool() const { return present; }
};

// Whether all seven required files are in the game directory and writable (a
// read-only one is made writable); a game file or backup that is there under
// more than one spelling is told ("Game Files", naming them). Files that are there
// but can neither be written nor made writable (another user's, a read-only
// disk) are reported ("Game Files", naming them), and no file is changed. When a
// file is missing, asks for the directory, which then becomes gameDir (not stored
// in the settings), and finds them not present; throws Cancelled when that prompt
// is cancelled. Call it until they are present.
[[nodiscard]] GameFilesFound FindGameFilesOrAsk(const Workspace& ws, std::filesystem::path& gameDir);

// True when at least one of the seven required files is in the game directory.
bool HoldsAnyGameFile(const std::filesystem::path& gameDir);

// The question of FindGameFilesOrAsk ("MOO2 Directory": files are missing from
// gameDir); the answer (DirectoryFromText) becomes gameDir. Throws
// Cancelled when it is cancelled.
void AskForGameDirectory(const Workspace& ws, std::filesystem::path& gameDir);

// The folder of dir whose name equals name without regard to letter case (the
// first in sorted order); none when there is no such folder.
std::optional<std::filesystem::path> FindFolderIgnoringCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace vh
