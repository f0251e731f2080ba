// The temporary files that writes make beside the file they are for, renamed
// over it once complete.
#pragma once

#include <filesystem>
#include <string>

#include "base/Bytes.h"

namespace vh {

namespace fs = std::filesystem;

// A number of six digits at most that tells a temporary file apart from another writer's.
std::string TempNameNumber();

// A name beside path for its temporary file: "<path>.tmp<number>".
fs::path TempPathBeside(const fs::path& path);

// The bytes as the new file temp, on the disk; false when it cannot be made
// there (a directory the process may not write). A failure while writing it is
// thrown naming the file named, and leaves no temporary file.
bool WriteTempFile(const fs::path& temp, const fs::path& named, ByteView bytes);

}  // namespace vh
