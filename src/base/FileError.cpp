#include "base/FileError.h"

#include <cerrno>
#include <cstring>

#include "base/PathText.h"

namespace vh {

FileError::FileError(const fs::path& path, const std::string& cause)
    : std::runtime_error(Quoted(path) + ": " + cause), path_(path), cause_(cause) {}

std::string LastSystemError() { return std::strerror(errno); }

}  // namespace vh
