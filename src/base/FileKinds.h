// What a path names, looked at without opening it: the checks that keep a
// reader from blocking on a FIFO or a device and a writer from writing over its
// own input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>

namespace vh {

namespace fs = std::filesystem;

// What a path names, its links followed; none when there is nothing (or nothing
// the process may look at).
std::optional<fs::file_type> FileKind(const fs::path& path);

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

// The size of an ordinary file; fails for a missing file or anything else.
std::uintmax_t FileSize(const fs::path& path);

}  // namespace vh
