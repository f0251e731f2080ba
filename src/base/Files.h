// File access for the core. Whole-file reads are checked against a size limit
// so that a huge foreign file never makes memory grow without bound; writes
// that replace a whole file go through a temporary file and a rename; game
// files are changed in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"

namespace vh {

namespace fs = std::filesystem;

// A file that could not be opened, read or written. what() names the file and the cause.
class FileError : public std::runtime_error {
 public:
  FileError(const fs::path& path, const std::string& cause);
  const fs::path& path() const { return path_; }
  // What was wrong, without the file's name.
  const std::string& cause() const { return cause_; }

 private:
  fs::path path_;
  std::string cause_;
};

// Paths travel as UTF-8 text between the core and the user; these convert portably.
// The text of a path is spelled as the platform writes paths (NativePathText).
fs::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const fs::path& path);

// A path's text as the platform writes it: on Windows every '/' becomes '\' (Qt's
// file dialogs, Steam's registry entries and settings of older versions write
// forward slashes, which Windows reads but its players never see); elsewhere the
// text stays as it is. What the program stores, prints or shows of a path passes
// through here.
std::string NativePathText(std::string_view path);

// A folder as the player types it, the settings keep it and messages show it:
// UTF-8 text ending in a separator (DirectoryText spells it as the platform
// writes paths). Both add the platform's separator where the text lacks one, so
// that "C:" names the root of drive C rather than its current folder and an
// empty text the root.
fs::path DirectoryFromText(std::string_view text);
std::string DirectoryText(const fs::path& dir);

// A file as messages name it: its path, as the platform writes it, between single quotes.
std::string Quoted(const fs::path& path);
std::string Quoted(std::string_view path);
inline std::string Quoted(const std::string& path) { return Quoted(std::string_view(path)); }

// True when the path names an ordinary file, or a link that leads to one: not a
// directory, a device, a FIFO or a socket. The one test of "is a file" of the program.
bool IsRegularFile(const fs::path& path);

// True when the path names a directory, or a link that leads to one. Like
// IsRegularFile it never throws: a path it cannot look at is no directory.
bool IsDirectory(const fs::path& path);

// Throws FileError, without opening anything, unless IsRegularFile: a FIFO would
// block the reader until someone writes into it, a device never ends.
void CheckOrdinaryFile(const fs::path& path);

// True when both paths name the same file (through links or as two names of it).
bool IsSameFile(const fs::path& a, const fs::path& b);

// Throws FileError naming output when it cannot take what is made from input: it
// is the input itself (by another name or through a link), or it is there and is
// not an ordinary file. Checked before the input is read, so that neither changes.
void CheckOutputFile(const fs::path& output, const fs::path& input);
// The same for a command of several inputs (a picture and its palette): the output is none of them.
void CheckOutputFile(const fs::path& output, std::initializer_list<fs::path> inputs);

// The whole file; fails when it is larger than maxSize bytes or no ordinary file.
Bytes ReadFileBytes(const fs::path& path, std::uintmax_t maxSize = 64u << 20);

// Exactly length bytes from offset; fails when the file ends before them.
Bytes ReadFileRange(const fs::path& path, std::uintmax_t offset, std::size_t length);

// An ordinary file opened once for reading several parts of it, such as an
// archive's header and then its table. Its size is taken when it is opened.
class FileReader {
 public:
  // Throws FileError naming the file unless it is an ordinary file that can be opened.
  explicit FileReader(const fs::path& path);
  std::uintmax_t size() const { return size_; }
  // Exactly length bytes from offset; throws FileError when the file ends before them.
  Bytes Read(std::uintmax_t offset, std::size_t length);

 private:
  fs::path path_;
  std::ifstream in_;
  std::uintmax_t size_ = 0;
  std::uintmax_t at_ = 0;  // where the next read starts without a seek
};

// The size of an ordinary file; fails for a missing file or anything else.
std::uintmax_t FileSize(const fs::path& path);

// Replaces the file a player named as a whole, so that a failure leaves the old one:
// - a link is followed to the file it leads to, which is the one replaced;
// - the new bytes go into a temporary file beside that file, renamed over it only
//   once complete, with the old file's permission bits and (where the process may
//   give it) its owner;
// - the new file is on the disk before the rename, and the rename after it, so
//   that a power cut leaves the old file or the new one, never an empty one;
// - where a replacement cannot keep what the file is (a file of several names, an
//   owner the process cannot give, a directory it may not write), the complete
//   new bytes are written into the file itself, made whole too: the space they
//   need is taken first (a full disk leaves the file exactly as it was), and a
//   complete copy of them is kept in the pending folder (KeepPendingWritesIn)
//   until the file holds them, so that a run ended half-way is finished by the
//   next (FinishPendingWrites);
// - a file that is not writable, and anything there that is not an ordinary file
//   (a directory, a device, a FIFO), is refused and left as it is.
void WriteFileAtomic(const fs::path& path, ByteView bytes);

// Writes a record of the program's own whole, through a temporary file beside it
// and a rename, so that a run killed at any point leaves the old record or the
// new one, never a part; unlike WriteFileAtomic it does not wait for the disk (a
// flush costs several milliseconds, more than an export's own work), so a power
// cut may lose the record. A failure leaves no temporary file.
void WriteRecordFile(const fs::path& path, ByteView bytes);

// The folder where writes into a file itself keep the complete copy of the new
// content until they are done: the data folder, set by the program once it holds
// the folder's lock. An empty path keeps no copies.
void KeepPendingWritesIn(const fs::path& folder);

// The copies a write into a file itself keeps: "varnex-holl-unfinished-<n>.write".
inline constexpr std::string_view kPendingWritePrefix = "varnex-holl-unfinished-";
inline constexpr std::string_view kPendingWriteExtension = ".write";

struct PendingWritesOutcome {
  std::vector<fs::path> finished;     // files given their new content from a copy
  std::vector<std::string> failures;  // copies that could not be finished (left in place), each naming its file
};

// Finishes the writes into a file itself that a run left unfinished (killed, a
// power cut), from their copies in folder, and removes each copy once its file
// holds the new content.
PendingWritesOutcome FinishPendingWrites(const fs::path& folder);

// The steps of a write into a file itself, for fault tests that stop the process at each.
enum class InPlaceWriteStep { SpaceReserved, CopyKept, PieceWritten, Written };
using InPlaceWriteProbe = std::function<void(InPlaceWriteStep)>;
void SetInPlaceWriteProbe(InPlaceWriteProbe probe);

// Whether the writes above wait for the disk (FlushFileToDisk, FlushFolderToDisk):
// always in the program. The tests' own processes turn it off, since their
// temporary files need not outlive a power cut and the waits took a third of the
// suite's time; the vh they run as a child waits as a player's does.
void SetWritesWaitForTheDisk(bool wait);

// Writes the file whole, over the one that is there: its blocks are reused and it
// is cut to the new length. Meant for the program's own scratch files ("temp.bmp",
// "temp.lb"), which an export rewrites fifty times: removing a file and making a
// new one each time costs twice as much, and replacing it by a rename makes the
// file system write it out to disk at once. Where there is no ordinary file of a
// single name yet (none, a link, a directory, a file of several names), or it
// cannot be opened for writing, the path is removed and written as WriteFileAtomic
// does. A failure may leave the file partly written.
void OverwriteFile(const fs::path& path, ByteView bytes);

// Writes bytes at offset of an existing file, in place: never recreates, truncates
// or (unless allowGrowth) lengthens it.
void WriteInPlace(const fs::path& path, std::uintmax_t offset, ByteView bytes, bool allowGrowth = false);

// Bytes for one place of a file.
struct PlacedBytes {
  std::uintmax_t offset = 0;
  ByteView bytes;
};
// WriteInPlace of several pieces, in their order, with the file opened once; each
// is checked against the file's length before the first is written.
void WriteInPlace(const fs::path& path, std::span<const PlacedBytes> pieces, bool allowGrowth = false);

}  // namespace vh
