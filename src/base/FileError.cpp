/*
 * Joins path and cause into what(), yet keeps both apart so that a caller can avoid naming the
 * file twice.
 */
#include "base/FileError.h"

#include <cerrno>
#include <cstring>

#include "base/PathText.h"

namespace vh {

FileError::FileError(const fs::path& path, const std::string& cause)
    : std::runtime_error(Quoted(path) + ": " + cause), path_(path), cause_(cause) {}

std::string CauseAfter(const std::exception& error, const fs::path& path) {
  const auto* fileError = dynamic_cast<const FileError*>(&error);
  // Paths are compared as spelled: another spelling of the same file gets the whole text.
  return fileError && fileError->path() == path ? fileError->cause() : error.what();
}

std::string LastSystemError() { return std::strerror(errno); }

}  // namespace vh
