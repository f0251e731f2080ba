// The one error of file access: a file that could not be opened, read or written.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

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

// A failure's words to follow a message that names path already: the cause alone
// when the failure is about path, else its whole text, which names its own file.
std::string CauseAfter(const std::exception& error, const fs::path& path);

// The C library's words for the last system call that failed (errno), for a FileError's cause.
std::string LastSystemError();

}  // namespace vh
