#include "base/Files.h"

#include "base/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

namespace vh {

FileError::FileError(const fs::path& path, const std::string& cause)
    : std::runtime_error(Quoted(path) + ": " + cause), path_(path), cause_(cause) {}

fs::path PathFromUtf8(std::string_view utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const fs::path& path) {
  const auto text = path.u8string();
  return NativePathText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

std::string NativePathText(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', kPathSeparator);
  return text;
}

std::string Quoted(const fs::path& path) { return Quoted(PathToUtf8(path)); }

// Appended piece by piece: GCC 12 at -O3 takes "'" + std::string(path) for an
// overlapping copy (-Wrestrict).
std::string Quoted(std::string_view path) {
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted += '\'';
  quoted += NativePathText(path);
  quoted += '\'';
  return quoted;
}

namespace {

std::string LastError() { return std::strerror(errno); }

// Tells a temporary file apart from another writer's. Seeded once: opening a
// std::random_device costs tens of microseconds on some machines (virtual ones
// trap the processor queries it makes), and an export writes fifty files.
std::uint32_t TempNameNumber() {
  thread_local std::minstd_rand numbers(std::random_device{}());
  return static_cast<std::uint32_t>(numbers());
}

// What a path names, its links followed; the kind when there is something.
std::optional<fs::file_type> KindAt(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::none) return std::nullopt;
  return status.type();
}

// The file a chain of links leads to; for a link to a file not there yet, the path it names.
fs::path FollowLinks(fs::path path) {
  std::error_code ec;
  if (KindAt(path)) {
    auto real = fs::canonical(path, ec);
    return ec ? path : real;
  }
  for (int hops = 0; hops < 40 && fs::is_symlink(path, ec); ++hops) {
    const auto next = fs::read_symlink(path, ec);
    if (ec) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

fs::path TempPathBeside(const fs::path& path) {
  return fs::path(path).concat(".tmp" + std::to_string(TempNameNumber() % 1000000));
}

// The bytes into the file itself from its first byte, then cut to their length.
void WriteWholeInPlace(const fs::path& path, const fs::path& named, ByteView bytes) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) throw FileError(named, "cannot be opened for writing: " + LastError());
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw FileError(named, "cannot be written: " + LastError());
  out.close();
  std::error_code ec;
  fs::resize_file(path, bytes.size(), ec);
  if (ec) throw FileError(named, "cannot be cut to " + std::to_string(bytes.size()) + " bytes: " + ec.message());
}

// The bytes as a new file beside path; false when it cannot be made there (a
// directory the process may not write). A failure while writing it is thrown.
bool WriteTempFile(const fs::path& temp, const fs::path& named, ByteView bytes) {
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) {
    const auto cause = LastError();
    out.close();
    std::error_code ec;
    fs::remove(temp, ec);
    throw FileError(named, "cannot be written: " + cause);
  }
  return true;
}

}  // namespace

bool IsRegularFile(const fs::path& path) { return KindAt(path) == fs::file_type::regular; }

void CheckOrdinaryFile(const fs::path& path) {
  const auto kind = KindAt(path);
  if (!kind) throw FileError(path, "does not exist");
  if (*kind == fs::file_type::directory) throw FileError(path, "is a directory");
  if (*kind != fs::file_type::regular) throw FileError(path, "is not an ordinary file");
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

void CheckOutputFile(const fs::path& output, const fs::path& input) {
  if (!KindAt(output)) return;
  if (IsSameFile(output, input)) throw FileError(output, "is the input itself; the output must be another file");
  CheckOrdinaryFile(output);
}

Bytes ReadFileBytes(const fs::path& path, std::uintmax_t maxSize) {
  // The size from one status query, then a single read of that many bytes: four
  // system calls a file, which counts when a whole library of race files is read.
  const auto size = FileSize(path);
  if (size > maxSize) {
    throw FileError(
        path, "is " + std::to_string(size) + " bytes long, more than the " + std::to_string(maxSize) + " expected");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path, "cannot be opened for reading: " + LastError());
  Bytes bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    throw FileError(path, "cannot be read");
  }
  return bytes;
}

Bytes ReadFileRange(const fs::path& path, std::uintmax_t offset, std::size_t length) {
  CheckOrdinaryFile(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path, "cannot be opened for reading: " + LastError());
  Bytes bytes(length);
  if (offset > 0) in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length))) {
    throw FileError(path, "ends before the " + std::to_string(length) + " bytes at offset " + std::to_string(offset));
  }
  return bytes;
}

std::uintmax_t FileSize(const fs::path& path) {
  // One status query: file_size has a size for an ordinary file only, and only
  // when it fails is the path looked at again, to say what is there instead.
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (!ec) return size;
  CheckOrdinaryFile(path);
  throw FileError(path, "cannot be read: " + ec.message());
}

void WriteFileAtomic(const fs::path& path, ByteView bytes) {
  const auto file = FollowLinks(path);
  const auto kind = KindAt(file);
  const bool exists = kind.has_value();
  std::error_code ec;
  if (exists) {
    if (*kind != fs::file_type::regular) CheckOrdinaryFile(file);  // says what is there instead
    // The rename below would replace even a read-only file; refuse it as a direct write would.
    std::ofstream probe(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!probe) throw FileError(path, "cannot be opened for writing: " + LastError());
    // A new file would take only one of the names away from the others.
    if (fs::hard_link_count(file, ec) > 1) return WriteWholeInPlace(file, path, bytes);
  }
  const auto temp = TempPathBeside(file);
  if (!WriteTempFile(temp, path, bytes)) {
    if (exists) return WriteWholeInPlace(file, path, bytes);
    throw FileError(path, "cannot be written: " + LastError());
  }
  if (exists) {
    fs::permissions(temp, fs::status(file, ec).permissions(), ec);
    if (ec || !TakeOwnerOf(temp, file)) {
      fs::remove(temp, ec);
      return WriteWholeInPlace(file, path, bytes);
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw FileError(path, "cannot be replaced: " + ec.message());
  }
}

void OverwriteFile(const fs::path& path, ByteView bytes) {
  std::error_code ec;
  const bool plain =
      fs::symlink_status(path, ec).type() == fs::file_type::regular && fs::hard_link_count(path, ec) == 1;
  if (plain && !ec) {
    std::fstream probe(path, std::ios::binary | std::ios::in | std::ios::out);
    if (probe) {
      probe.close();
      return WriteWholeInPlace(path, path, bytes);
    }
  }
  fs::remove(path, ec);
  if (ec) throw FileError(path, "cannot be removed: " + ec.message());
  WriteFileAtomic(path, bytes);
}

void WriteInPlace(const fs::path& path, std::uintmax_t offset, ByteView bytes, bool allowGrowth) {
  const auto size = FileSize(path);
  if (!allowGrowth && (offset > size || bytes.size() > size - offset)) {
    throw FileError(path, "is " + std::to_string(size) + " bytes long, too short for " + std::to_string(bytes.size()) +
                              " bytes at offset " + std::to_string(offset));
  }
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) throw FileError(path, "cannot be opened for writing: " + LastError());
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw FileError(path, "cannot be written: " + LastError());
}

}  // namespace vh
