// A fresh directory under the system's temporary directory, removed with its
// contents when the fixture ends; files of a test never land in the working directory.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/Bytes.h"

namespace vh::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes a file of the directory, replacing what was there.
  std::filesystem::path Write(std::string_view name, ByteView bytes) const;
  Bytes Read(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// Reads a whole file; an empty result when it does not exist.
Bytes ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, ByteView bytes);

}  // namespace vh::test
