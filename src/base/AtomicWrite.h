// Writes that replace a whole file through a temporary file beside it and a
// rename, so that a failure leaves the old file or the new one, never a part.
#pragma once

#include <filesystem>

#include "base/Bytes.h"

namespace vh {

namespace fs = std::filesystem;

// Replaces the file a player named as a whole, so that a failure leaves the old one:
// - a link is followed to the file it leads to, which is the one replaced;
// - the new bytes go into a temporary file beside that file, renamed over it only
//   once complete, with the old file's permission bits and (where the process may
//   give it) its owner;
// - the new file is on the disk before the rename, and the rename after it, so
//   that a power cut leaves the old file or the new one, never an empty one;
// - where a replacement cannot keep what the file is (a file of several names, an
//   owner the process cannot give, a directory it may not write), the complete
//   new bytes are written into the file itself (WriteWholeInPlace,
//   base/InPlaceWrite.h), made whole by a copy of them in the pending folder;
// - a file that is not writable, and anything there that is not an ordinary file
//   (a directory, a device, a FIFO), is refused and left as it is.
void WriteFileAtomic(const fs::path& path, ByteView bytes);

// Writes a record of the program's own whole, through a temporary file beside it
// and a rename, so that a run killed at any point leaves the old record or the
// new one, never a part; unlike WriteFileAtomic it does not wait for the disk (a
// flush costs several milliseconds, more than an export's own work), so a power
// cut may lose the record. A failure leaves no temporary file.
void WriteRecordFile(const fs::path& path, ByteView bytes);

}  // namespace vh
