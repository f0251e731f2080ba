#include "base/FileReads.h"

#include <string>

#include "base/ByteStreams.h"
#include "base/FileError.h"
#include "base/FileKinds.h"

namespace vh {

Bytes ReadFileBytes(const fs::path& path, std::uintmax_t maxSize) {
  // The size from one status query, then a single read of that many bytes: four
  // system calls a file, which counts when a whole library of race files is read.
  const auto size = FileSize(path);
  if (size > maxSize) {
    throw FileError(
        path, "is " + std::to_string(size) + " bytes long, more than the " + std::to_string(maxSize) + " expected");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path, "cannot be opened for reading: " + LastSystemError());
  Bytes bytes(static_cast<std::size_t>(size));
  if (!ReadBytes(in, bytes)) throw FileError(path, "cannot be read");
  return bytes;
}

Bytes ReadFileRange(const fs::path& path, std::uintmax_t offset, std::size_t length) {
  return FileReader(path).Read(offset, length);
}

FileReader::FileReader(const fs::path& path) : path_(path), size_(FileSize(path)) {
  in_.open(path, std::ios::binary);
  if (!in_) throw FileError(path, "cannot be opened for reading: " + LastSystemError());
}

Bytes FileReader::Read(std::uintmax_t offset, std::size_t length) {
  Bytes bytes(length);
  if (offset != at_) in_.seekg(static_cast<std::streamoff>(offset));
  if (!ReadBytes(in_, bytes)) {
    in_.clear();
    at_ = static_cast<std::uintmax_t>(-1);  // unknown: the next read seeks
    throw FileError(path_, "ends before the " + std::to_string(length) + " bytes at offset " + std::to_string(offset));
  }
  at_ = offset + length;
  return bytes;
}

}  // namespace vh
