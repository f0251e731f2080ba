// Reading files. Whole-file reads are checked against a size limit so that a
// huge foreign file never makes memory grow without bound; every read is of an
// ordinary file and of exactly the bytes asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "base/Bytes.h"

namespace vh {

namespace fs = std::filesystem;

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

}  // namespace vh
