// Whether the program's writes wait for the disk: always in the program. The
// tests' own processes turn it off, since their temporary files need not outlive
// a power cut and the waits took a third of the suite's time; the vh they run as
// a child waits as a player's does.
#pragma once

#include <filesystem>

namespace vh {

void SetWritesWaitForTheDisk(bool wait);

// FlushFileToDisk and FlushFolderToDisk (base/Platform.h) where writes wait for
// the disk, nothing where they do not.
void FlushFile(const std::filesystem::path& file);
void FlushFolder(const std::filesystem::path& folder);

}  // namespace vh
