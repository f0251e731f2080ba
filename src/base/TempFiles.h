// The temporary files that writes make beside the file they are for, renamed
// over it once complete.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// The name of the file a temporary file of TempPathBeside's form was for
// ("SAVE1.GAM" of "SAVE1.GAM.tmp123456"); none for any other name.
std::optional<std::string> TempFileFor(std::string_view fileName);

// Removes the temporary files that runs ended half-way (killed, a power cut) left
// in folder, and in its subfolders when recursive: those of TempPathBeside's form
// for a file whose name ours accepts. Only for a folder whose writers the caller
// holds off with their lock, or the file of a run at work there would go.
void RemoveLeftoverTempFiles(const fs::path& folder, const std::function<bool(std::string_view name)>& ours,
                             bool recursive = false);

}  // namespace vh
