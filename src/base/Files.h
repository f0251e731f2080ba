// File access for the core. Whole-file reads are checked against a size limit
// so that a huge foreign file never makes memory grow without bound; writes
// that replace a whole file go through a temporary file and a rename; game
// files are changed in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace vh {

namespace fs = std::filesystem;

// A file that could not be opened, read or written. what() names the file and the cause.
class FileError : public std::runtime_error {
public:
  FileError(const fs::path& path, const std::string& cause);
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

// Paths travel as UTF-8 text between the core and the user; these convert portably.
fs::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const fs::path& path);

// A file as messages name it: its path between single quotes.
std::string Quoted(const fs::path& path);
std::string Quoted(std::string_view path);
inline std::string Quoted(const std::string& path) { return Quoted(std::string_view(path)); }

// The whole file; fails when it is larger than maxSize bytes.
Bytes ReadFileBytes(const fs::path& path, std::uintmax_t maxSize = 64u << 20);

// Exactly length bytes from offset; fails when the file ends before them.
Bytes ReadFileRange(const fs::path& path, std::uintmax_t offset, std::size_t length);

// The size of an ordinary file; fails for a missing file or a directory.
std::uintmax_t FileSize(const fs::path& path);

// Replaces the file as a whole: writes a temporary file beside it, then renames it
// over. An existing file that is not writable is refused and left as it is.
void WriteFileAtomic(const fs::path& path, ByteView bytes);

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

// True when the path names an ordinary file (not a directory).
bool IsRegularFile(const fs::path& path);

}  // namespace vh
