#include "base/AtomicWrite.h"

#include <fstream>
#include <system_error>

#include "base/ByteStreams.h"
#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/InPlaceWrite.h"
#include "base/Platform.h"
#include "base/TempFiles.h"

namespace vh {
namespace {

// The file a chain of links leads to; for a link to a file not there yet, the path it names.
fs::path FollowLinks(fs::path path) {
  std::error_code ec;
  if (FileKind(path)) {
    auto real = fs::canonical(path, ec);
    return ec ? path : real;
  }
  for (int hops = 0; hops < 40 && fs::is_symlink(path, ec); ++hops) {
    const auto next = fs::read_symlink(path, ec);
    if (ec) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

// The complete temporary file renamed over file; on a failure it is removed and
// the error names the file named.
void RenameOver(const fs::path& temp, const fs::path& file, const fs::path& named) {
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (!ec) return;
  std::error_code ignored;
  fs::remove(temp, ignored);
  throw FileError(named, "cannot be replaced: " + ec.message());
}

}  // namespace

void WriteFileAtomic(const fs::path& path, ByteView bytes) {
  const auto file = FollowLinks(path);
  const auto kind = FileKind(file);
  const bool exists = kind.has_value();
  std::error_code ec;
  if (exists) {
    if (*kind != fs::file_type::regular) CheckOrdinaryFile(file);  // says what is there instead
    // The rename below would replace even a read-only file; refuse it as a direct write would.
    std::ofstream probe(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!probe) throw FileError(path, "cannot be opened for writing: " + LastSystemError());
    // A new file would take only one of the names away from the others.
    if (fs::hard_link_count(file, ec) > 1) return WriteWholeInPlace(file, path, bytes);
  }
  const auto temp = TempPathBeside(file);
  if (!WriteTempFile(temp, path, bytes)) {
    if (exists) return WriteWholeInPlace(file, path, bytes);
    throw FileError(path, "cannot be written: " + LastSystemError());
  }
  if (exists) {
    fs::permissions(temp, fs::status(file, ec).permissions(), ec);
    if (ec || !TakeOwnerOf(temp, file)) {
      fs::remove(temp, ec);
      return WriteWholeInPlace(file, path, bytes);
    }
  }
  RenameOver(temp, file, path);
  // The rename itself on the disk too: a power cut then leaves the new file, not the old or none.
  FlushFolder(file.parent_path());
}

void WriteRecordFile(const fs::path& path, ByteView bytes) {
  const auto temp = TempPathBeside(path);
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (out) {
    WriteBytes(out, bytes);
    out.close();
  }
  std::error_code ec;
  if (!out) {
    const auto cause = LastSystemError();
    fs::remove(temp, ec);
    throw FileError(path, "cannot be written: " + cause);
  }
  RenameOver(temp, path, path);
}

}  // namespace vh
