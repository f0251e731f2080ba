#include "base/PendingWrites.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "base/TempFiles.h"

namespace vh {
namespace {

// The folder of the pending copies; empty when none is kept.
fs::path& PendingFolder() {
  static fs::path folder;
  return folder;
}

// A pending copy: a signature, the length of the file's full path (UTF-8) and the
// path, the length of the new content and the content, each length 32 bits, little-endian.
constexpr std::uint8_t kPendingSignature[8] = {'V', 'H', 'p', 'e', 'n', 'd', '1', '\n'};
constexpr std::size_t kPendingPathLength = 8;
constexpr std::size_t kPendingPath = 12;
constexpr std::uintmax_t kMaxPendingSize = 64u << 20;

struct PendingWrite {
  fs::path target;
  Bytes content;
};

Bytes EncodePendingWrite(const fs::path& target, ByteView content) {
  const auto path = PathToUtf8(target);
  Bytes out(kPendingPath + path.size() + 4 + content.size());
  PutBlock(out, 0, kPendingSignature);
  PutU32(out, kPendingPathLength, static_cast<std::uint32_t>(path.size()));
  PutBlock(out, kPendingPath, AsBytes(path));
  PutU32(out, kPendingPath + path.size(), static_cast<std::uint32_t>(content.size()));
  PutBlock(out, kPendingPath + path.size() + 4, content);
  return out;
}

// None when the bytes are not a whole pending copy.
std::optional<PendingWrite> DecodePendingWrite(ByteView data) {
  if (data.size() < kPendingPath ||
      !std::equal(std::begin(kPendingSignature), std::end(kPendingSignature), data.begin())) {
    return std::nullopt;
  }
  const std::size_t pathLength = GetU32(data, kPendingPathLength);
  if (pathLength == 0 || pathLength > data.size() - kPendingPath || data.size() - kPendingPath - pathLength < 4) {
    return std::nullopt;
  }
  const auto contentAt = kPendingPath + pathLength + 4;
  const std::size_t contentLength = GetU32(data, kPendingPath + pathLength);
  if (contentLength != data.size() - contentAt) return std::nullopt;
  const auto path = AsText(data.subspan(kPendingPath, pathLength));
  const auto content = data.subspan(contentAt);
  return PendingWrite{PathFromUtf8(path), Bytes(content.begin(), content.end())};
}

bool IsPendingCopyName(const fs::path& file) {
  const auto name = PathToUtf8(file.filename());
  return name.starts_with(kPendingWritePrefix) && name.ends_with(kPendingWriteExtension);
}

}  // namespace

void KeepPendingWritesIn(const fs::path& folder) { PendingFolder() = folder; }

std::optional<fs::path> KeepPendingCopy(const fs::path& file, ByteView content) {
  const auto folder = PendingFolder();
  if (folder.empty() || content.size() > kMaxPendingSize) return std::nullopt;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const auto copy =
      folder / PathFromUtf8(std::string(kPendingWritePrefix) + TempNameNumber() + std::string(kPendingWriteExtension));
  const auto temp = TempPathBeside(copy);
  const auto encoded = EncodePendingWrite(fs::absolute(file), content);
  try {
    if (!WriteTempFile(temp, copy, encoded)) throw FileError(copy, "cannot be made: " + LastSystemError());
  } catch (const FileError& error) {
    throw FileError(
        file, "is left as it was: the copy of its new content cannot be kept (" + std::string(error.what()) + ")");
  }
  fs::rename(temp, copy, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw FileError(
        file, "is left as it was: the copy of its new content cannot be kept in " + Quoted(copy) + ": " + ec.message());
  }
  FlushFolder(folder);
  return copy;
}

PendingWritesOutcome FinishPendingWrites(const fs::path& folder) {
  PendingWritesOutcome outcome;
  std::error_code ec;
  std::vector<fs::path> copies;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsPendingCopyName(it->path()) && IsRegularFile(it->path())) copies.push_back(it->path());
  }
  std::sort(copies.begin(), copies.end());
  const auto kept = PendingFolder();
  PendingFolder().clear();  // finishing a write keeps no second copy of it
  for (const auto& copy : copies) {
    try {
      const auto pending = DecodePendingWrite(ReadFileBytes(copy, kMaxPendingSize + (64u << 10)));
      if (!pending) throw FileError(copy, "is not a whole copy of a write");
      CheckOrdinaryFile(pending->target);
      WriteWholeInPlace(pending->target, pending->target, pending->content);
      fs::remove(copy, ec);
      outcome.finished.push_back(pending->target);
    } catch (const FileError& error) {
      outcome.failures.push_back(error.what());
    }
  }
  PendingFolder() = kept;
  return outcome;
}

}  // namespace vh
