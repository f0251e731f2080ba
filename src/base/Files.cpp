#include "base/Files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace vh {

FileError::FileError(const fs::path& path, const std::string& cause)
    : std::runtime_error(Quoted(path) + ": " + cause), path_(path) {}

fs::path PathFromUtf8(std::string_view utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const fs::path& path) {
  const auto text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string Quoted(const fs::path& path) { return Quoted(PathToUtf8(path)); }

std::string Quoted(std::string_view path) { return "'" + std::string(path) + "'"; }

namespace {

std::string LastError() { return std::strerror(errno); }

// Tells a temporary file apart from another writer's. Seeded once: opening a
// std::random_device costs tens of microseconds on some machines (virtual ones
// trap the processor queries it makes), and an export writes fifty files.
std::uint32_t TempNameNumber() {
  thread_local std::minstd_rand numbers(std::random_device{}());
  return static_cast<std::uint32_t>(numbers());
}

}  // namespace

Bytes ReadFileBytes(const fs::path& path, std::uintmax_t maxSize) {
  // The size from one status query, then a single read of that many bytes: four
  // system calls a file, which counts when a whole library of race files is read.
  std::error_code sizeError;
  const auto size = fs::file_size(path, sizeError);
  if (sizeError == std::errc::is_a_directory) throw FileError(path, "is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path, "cannot be opened for reading: " + LastError());
  if (sizeError) throw FileError(path, "cannot be read");  // not an ordinary file
  if (size > maxSize) {
    throw FileError(path, "is " + std::to_string(size) + " bytes long, more than the " +
                              std::to_string(maxSize) + " expected");
  }
  Bytes bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    throw FileError(path, "cannot be read");
  }
  return bytes;
}

Bytes ReadFileRange(const fs::path& path, std::uintmax_t offset, std::size_t length) {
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
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) throw FileError(path, "cannot be read: " + ec.message());
  return size;
}

void WriteFileAtomic(const fs::path& path, ByteView bytes) {
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  if (exists) {
    if (fs::is_directory(path, ec)) throw FileError(path, "is a directory");
    // The rename below would replace even a read-only file; refuse it as a direct write would.
    std::ofstream probe(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!probe) throw FileError(path, "cannot be opened for writing: " + LastError());
  }
  const auto temp = fs::path(path).concat(".tmp" + std::to_string(TempNameNumber() % 1000000));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError(path, "cannot be written: " + LastError());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      throw FileError(path, "cannot be written: " + LastError());
    }
  }
  if (exists) {
    // Keep the file's permissions across the replacement.
    fs::permissions(temp, fs::status(path, ec).permissions(), ec);
  }
  fs::rename(temp, path, ec);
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
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (out) {
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      out.flush();
      if (!out) throw FileError(path, "cannot be written: " + LastError());
      out.close();
      fs::resize_file(path, bytes.size(), ec);
      if (ec) throw FileError(path, "cannot be cut to " + std::to_string(bytes.size()) + " bytes: " + ec.message());
      return;
    }
  }
  fs::remove(path, ec);
  if (ec) throw FileError(path, "cannot be removed: " + ec.message());
  WriteFileAtomic(path, bytes);
}

void WriteInPlace(const fs::path& path, std::uintmax_t offset, ByteView bytes, bool allowGrowth) {
  // The size tells an ordinary file too: anything else (missing, a directory) has none.
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) throw FileError(path, "is not an ordinary file");
  if (!allowGrowth && (offset > size || bytes.size() > size - offset)) {
    throw FileError(path, "is " + std::to_string(size) + " bytes long, too short for " +
                              std::to_string(bytes.size()) + " bytes at offset " + std::to_string(offset));
  }
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) throw FileError(path, "cannot be opened for writing: " + LastError());
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw FileError(path, "cannot be written: " + LastError());
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace vh
