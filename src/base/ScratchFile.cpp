#include "base/ScratchFile.h"

#include <fstream>
#include <string>
#include <system_error>

#include "base/AtomicWrite.h"
#include "base/ByteStreams.h"
#include "base/FileError.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// The bytes into the file itself from its first byte, then cut to their length.
// Nothing is flushed, and a failure may leave the file partly written.
void WriteScratchInPlace(const fs::path& path, ByteView bytes) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) throw FileError(path, "cannot be opened for writing: " + LastSystemError());
  WriteBytes(out, bytes);
  out.flush();
  if (!out) throw FileError(path, "cannot be written: " + LastSystemError());
  out.close();
  std::error_code ec;
  fs::resize_file(path, bytes.size(), ec);
  if (ec) throw FileError(path, "cannot be cut to " + std::to_string(bytes.size()) + " bytes: " + ec.message());
}

}  // namespace

void OverwriteFile(const fs::path& path, ByteView bytes) {
  std::error_code ec;
  const bool plain =
      fs::symlink_status(path, ec).type() == fs::file_type::regular && fs::hard_link_count(path, ec) == 1;
  if (plain && !ec) {
    std::fstream probe(path, std::ios::binary | std::ios::in | std::ios::out);
    if (probe) {
      probe.close();
      return WriteScratchInPlace(path, bytes);
    }
  }
  fs::remove(path, ec);
  if (ec) throw FileError(path, "cannot be removed: " + ec.message());
  WriteFileAtomic(path, bytes);
}

}  // namespace vh
