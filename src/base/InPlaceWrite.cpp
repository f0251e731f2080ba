#include "base/InPlaceWrite.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "base/ByteStreams.h"
#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/PendingWrites.h"

namespace vh {
namespace {

// The pieces a whole in-place write is made in; the probe is told after each.
constexpr std::size_t kInPlacePiece = 64u << 10;

InPlaceWriteProbe& Probe() {
  static InPlaceWriteProbe probe;
  return probe;
}

void Tell(InPlaceWriteStep step) {
  if (Probe()) Probe()(step);
}

// The space the new bytes need beyond the file's end, taken before the first of
// them is written: zeros written past the end, which a full disk refuses there
// and then, and cut off again so that the file is exactly as it was.
void ReserveSpace(const fs::path& path, const fs::path& named, std::uintmax_t oldSize, std::size_t newSize) {
  if (newSize <= oldSize) return;
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::ate);
  if (!out) throw FileError(named, "cannot be opened for writing: " + LastSystemError());
  const Bytes zeros(std::min<std::size_t>(kInPlacePiece, newSize - static_cast<std::size_t>(oldSize)), 0);
  for (std::uintmax_t at = oldSize; out && at < newSize;) {
    const auto piece = std::min<std::uintmax_t>(zeros.size(), newSize - at);
    WriteBytes(out, ByteView(zeros).first(static_cast<std::size_t>(piece)));
    at += piece;
  }
  out.flush();
  const bool reserved = static_cast<bool>(out);
  const auto cause = LastSystemError();
  out.close();
  if (!reserved) {
    std::error_code ec;
    fs::resize_file(path, oldSize, ec);
    throw FileError(named, "cannot take the " + std::to_string(newSize - oldSize) + " more bytes of its new content (" +
                               cause + "); it is left as it was");
  }
  FlushFile(path);
  Tell(InPlaceWriteStep::SpaceReserved);
}

}  // namespace

void WriteInPlace(const fs::path& path, std::uintmax_t offset, ByteView bytes, bool allowGrowth) {
  const PlacedBytes piece{offset, bytes};
  WriteInPlace(path, std::span(&piece, 1), allowGrowth);
}

void WriteInPlace(const fs::path& path, std::span<const PlacedBytes> pieces, bool allowGrowth) {
  const auto size = FileSize(path);
  for (const auto& [offset, bytes] : pieces) {
    if (!allowGrowth && (offset > size || bytes.size() > size - offset)) {
      throw FileError(path, "is " + std::to_string(size) + " bytes long, too short for " +
                                std::to_string(bytes.size()) + " bytes at offset " + std::to_string(offset));
    }
  }
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) throw FileError(path, "cannot be opened for writing: " + LastSystemError());
  for (const auto& [offset, bytes] : pieces) {
    out.seekp(static_cast<std::streamoff>(offset));
    WriteBytes(out, bytes);
  }
  out.flush();
  if (!out) throw FileError(path, "cannot be written: " + LastSystemError());
}

// Every piece is on the disk before the copy goes.
void WriteWholeInPlace(const fs::path& file, const fs::path& named, ByteView bytes) {
  const auto oldSize = FileSize(file);
  const auto pending = KeepPendingCopy(file, bytes);
  if (pending) Tell(InPlaceWriteStep::CopyKept);
  try {
    ReserveSpace(file, named, oldSize, bytes.size());
  } catch (const FileError&) {
    std::error_code ec;
    if (pending) fs::remove(*pending, ec);
    throw;
  }
  {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) throw FileError(named, "cannot be opened for writing: " + LastSystemError());
    for (std::size_t at = 0; out && at < bytes.size(); at += kInPlacePiece) {
      WriteBytes(out, bytes.subspan(at, std::min(kInPlacePiece, bytes.size() - at)));
      out.flush();
      Tell(InPlaceWriteStep::PieceWritten);
    }
    if (!out) throw FileError(named, "cannot be written: " + LastSystemError());
  }
  std::error_code ec;
  fs::resize_file(file, bytes.size(), ec);
  if (ec) throw FileError(named, "cannot be cut to " + std::to_string(bytes.size()) + " bytes: " + ec.message());
  FlushFile(file);
  Tell(InPlaceWriteStep::Written);
  if (pending) {
    fs::remove(*pending, ec);
    FlushFolder(pending->parent_path());
  }
}

void SetInPlaceWriteProbe(InPlaceWriteProbe probe) { Probe() = std::move(probe); }

}  // namespace vh
