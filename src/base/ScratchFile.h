// The program's own scratch files ("temp.bmp", "temp.lb"), which an export
// rewrites fifty times.
#pragma once

#include <filesystem>

#include "base/Bytes.h"

namespace vh {

// Writes the file whole, over the one that is there: its blocks are reused and it
// is cut to the new length. Removing a file and making a new one each time costs
// twice as much, and replacing it by a rename makes the file system write it out
// to disk at once. Where there is no ordinary file of a single name yet (none, a
// link, a directory, a file of several names), or it cannot be opened for
// writing, the path is removed and written as WriteFileAtomic does. A failure may
// leave the file partly written.
void OverwriteFile(const std::filesystem::path& path, ByteView bytes);

}  // namespace vh
