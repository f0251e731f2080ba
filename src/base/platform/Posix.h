// What the platform files of the Unix systems share: Posix.cpp has it, and
// Linux.cpp or MacOS.cpp (whichever the build compiles) what differs. Seen by
// these files alone (cmake/Layers.cmake: vh_layer_private_headers).
#pragma once

#include <filesystem>

namespace vh::posix {

// A directory from the environment; a relative one does not count, as the XDG
// conventions say, so nothing ever lands in the current directory by accident.
std::filesystem::path AbsolutePathFromEnv(const char* name);

// Puts what was written through the open file on the disk; false, with errno
// set, when the disk reports a failure.
bool FlushToDisk(int fd);

}  // namespace vh::posix
