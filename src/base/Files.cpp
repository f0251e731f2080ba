#include "base/Files.h"

#include "base/Platform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

namespace vh {

FileError::FileError(const fs::path& path, const std::string& cause)
    : std::runtime_error(Quoted(path) + ": " + cause), path_(path), cause_(cause) {}

fs::path PathFromUtf8(std::string_view utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const fs::path& path) {
  const auto text = path.u8string();
  return NativePathText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

std::string NativePathText(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', kPathSeparator);
  return text;
}

namespace {

std::atomic<bool> writesWaitForTheDisk{true};

void FlushFile(const fs::path& file) {
  if (writesWaitForTheDisk) FlushFileToDisk(file);
}

void FlushFolder(const fs::path& folder) {
  if (writesWaitForTheDisk) FlushFolderToDisk(folder);
}

// '/' ends a folder's name everywhere, '\' on Windows too.
std::string WithSeparator(std::string text) {
  constexpr char kPreferred = static_cast<char>(fs::path::preferred_separator);
  if (text.empty() || (text.back() != '/' && text.back() != kPreferred)) text += kPreferred;
  return text;
}

}  // namespace

fs::path DirectoryFromText(std::string_view text) { return PathFromUtf8(WithSeparator(std::string(text))); }

std::string DirectoryText(const fs::path& dir) { return WithSeparator(PathToUtf8(dir)); }

std::string Quoted(const fs::path& path) { return Quoted(PathToUtf8(path)); }

// Appended piece by piece: GCC 12 at -O3 takes "'" + std::string(path) for an
// overlapping copy (-Wrestrict).
std::string Quoted(std::string_view path) {
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted += '\'';
  quoted += NativePathText(path);
  quoted += '\'';
  return quoted;
}

namespace {

std::string LastError() { return std::strerror(errno); }

// Tells a temporary file apart from another writer's. Seeded once: opening a
// std::random_device costs tens of microseconds on some machines (virtual ones
// trap the processor queries it makes), and an export writes fifty files.
std::uint32_t TempNameNumber() {
  thread_local std::minstd_rand numbers(std::random_device{}());
  return static_cast<std::uint32_t>(numbers());
}

// What a path names, its links followed; the kind when there is something.
std::optional<fs::file_type> KindAt(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::none) return std::nullopt;
  return status.type();
}

// The file a chain of links leads to; for a link to a file not there yet, the path it names.
fs::path FollowLinks(fs::path path) {
  std::error_code ec;
  if (KindAt(path)) {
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

fs::path TempPathBeside(const fs::path& path) {
  return fs::path(path).concat(".tmp" + std::to_string(TempNameNumber() % 1000000));
}

// The bytes into the file itself from its first byte, then cut to their length.
// Meant for the program's scratch files: nothing is flushed, and a failure may
// leave the file partly written.
void WriteScratchInPlace(const fs::path& path, const fs::path& named, ByteView bytes) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) throw FileError(named, "cannot be opened for writing: " + LastError());
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw FileError(named, "cannot be written: " + LastError());
  out.close();
  std::error_code ec;
  fs::resize_file(path, bytes.size(), ec);
  if (ec) throw FileError(named, "cannot be cut to " + std::to_string(bytes.size()) + " bytes: " + ec.message());
}

std::optional<fs::path> KeepPendingCopy(const fs::path& path, ByteView bytes);

// The pieces an in-place write is made in; the probe is told after each.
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
  if (!out) throw FileError(named, "cannot be opened for writing: " + LastError());
  const Bytes zeros(std::min<std::size_t>(kInPlacePiece, newSize - static_cast<std::size_t>(oldSize)), 0);
  for (std::uintmax_t at = oldSize; out && at < newSize;) {
    const auto piece = std::min<std::uintmax_t>(zeros.size(), newSize - at);
    out.write(reinterpret_cast<const char*>(zeros.data()), static_cast<std::streamsize>(piece));
    at += piece;
  }
  out.flush();
  const bool reserved = static_cast<bool>(out);
  const auto cause = LastError();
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

// The whole new content into the file itself, where a replacement cannot keep
// what the file is: its space taken first, a complete copy of the new bytes kept
// in the pending folder until the file holds them (a later run finishes the
// write from it), every piece on the disk before the copy goes.
void WriteWholeInPlace(const fs::path& path, const fs::path& named, ByteView bytes) {
  const auto oldSize = FileSize(path);
  const auto pending = KeepPendingCopy(path, bytes);
  try {
    ReserveSpace(path, named, oldSize, bytes.size());
  } catch (const FileError&) {
    std::error_code ec;
    if (pending) fs::remove(*pending, ec);
    throw;
  }
  {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) throw FileError(named, "cannot be opened for writing: " + LastError());
    for (std::size_t at = 0; out && at < bytes.size(); at += kInPlacePiece) {
      const auto piece = std::min(kInPlacePiece, bytes.size() - at);
      out.write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(piece));
      out.flush();
      Tell(InPlaceWriteStep::PieceWritten);
    }
    if (!out) throw FileError(named, "cannot be written: " + LastError());
  }
  std::error_code ec;
  fs::resize_file(path, bytes.size(), ec);
  if (ec) throw FileError(named, "cannot be cut to " + std::to_string(bytes.size()) + " bytes: " + ec.message());
  FlushFile(path);
  Tell(InPlaceWriteStep::Written);
  if (pending) {
    fs::remove(*pending, ec);
    FlushFolder(pending->parent_path());
  }
}

// The bytes as a new file beside path, on the disk; false when it cannot be made
// there (a directory the process may not write). A failure while writing it is thrown.
bool WriteTempFile(const fs::path& temp, const fs::path& named, ByteView bytes) {
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (out) {
      out.close();
      if (out) {
        try {
          FlushFile(temp);
          return true;
        } catch (const FileError& error) {
          std::error_code ec;
          fs::remove(temp, ec);
          throw FileError(named, error.cause());
        }
      }
    }
  }
  const auto cause = LastError();
  std::error_code ec;
  fs::remove(temp, ec);
  throw FileError(named, "cannot be written: " + cause);
}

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
  std::copy(path.begin(), path.end(), out.begin() + kPendingPath);
  PutU32(out, kPendingPath + path.size(), static_cast<std::uint32_t>(content.size()));
  std::copy(content.begin(), content.end(), out.begin() + static_cast<std::ptrdiff_t>(kPendingPath + path.size() + 4));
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
  const std::string path(data.begin() + kPendingPath,
                         data.begin() + static_cast<std::ptrdiff_t>(kPendingPath + pathLength));
  return PendingWrite{PathFromUtf8(path), Bytes(data.begin() + static_cast<std::ptrdiff_t>(contentAt), data.end())};
}

bool IsPendingCopyName(const fs::path& file) {
  const auto name = PathToUtf8(file.filename());
  return name.starts_with(kPendingWritePrefix) && name.ends_with(kPendingWriteExtension);
}

// The complete new content and the file it is for, on the disk in the pending
// folder before the file itself is touched; none without a pending folder.
std::optional<fs::path> KeepPendingCopy(const fs::path& path, ByteView bytes) {
  const auto folder = PendingFolder();
  if (folder.empty() || bytes.size() > kMaxPendingSize) return std::nullopt;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const auto copy =
      folder / PathFromUtf8(std::string(kPendingWritePrefix) + std::to_string(TempNameNumber() % 1000000) +
                            std::string(kPendingWriteExtension));
  const auto temp = TempPathBeside(copy);
  const auto encoded = EncodePendingWrite(fs::absolute(path), bytes);
  try {
    if (!WriteTempFile(temp, copy, encoded)) throw FileError(copy, "cannot be made: " + LastError());
  } catch (const FileError& error) {
    throw FileError(
        path, "is left as it was: the copy of its new content cannot be kept (" + std::string(error.what()) + ")");
  }
  fs::rename(temp, copy, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw FileError(
        path, "is left as it was: the copy of its new content cannot be kept in " + Quoted(copy) + ": " + ec.message());
  }
  FlushFolder(folder);
  Tell(InPlaceWriteStep::CopyKept);
  return copy;
}

}  // namespace

bool IsRegularFile(const fs::path& path) { return KindAt(path) == fs::file_type::regular; }

bool IsDirectory(const fs::path& path) { return KindAt(path) == fs::file_type::directory; }

void CheckOrdinaryFile(const fs::path& path) {
  const auto kind = KindAt(path);
  if (!kind) throw FileError(path, "does not exist");
  if (*kind == fs::file_type::directory) throw FileError(path, "is a directory");
  if (*kind != fs::file_type::regular) throw FileError(path, "is not an ordinary file");
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

void CheckOutputFile(const fs::path& output, const fs::path& input) { CheckOutputFile(output, {input}); }

void CheckOutputFile(const fs::path& output, std::initializer_list<fs::path> inputs) {
  if (!KindAt(output)) return;
  bool first = true;
  for (const auto& input : inputs) {
    if (IsSameFile(output, input)) {
      throw FileError(output,
                      first ? "is the input itself; the output must be another file"
                            : "is " + Quoted(input) + ", an input of the command; the output must be another file");
    }
    first = false;
  }
  CheckOrdinaryFile(output);
}

Bytes ReadFileBytes(const fs::path& path, std::uintmax_t maxSize) {
  // The size from one status query, then a single read of that many bytes: four
  // system calls a file, which counts when a whole library of race files is read.
  const auto size = FileSize(path);
  if (size > maxSize) {
    throw FileError(
        path, "is " + std::to_string(size) + " bytes long, more than the " + std::to_string(maxSize) + " expected");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path, "cannot be opened for reading: " + LastError());
  Bytes bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    throw FileError(path, "cannot be read");
  }
  return bytes;
}

Bytes ReadFileRange(const fs::path& path, std::uintmax_t offset, std::size_t length) {
  return FileReader(path).Read(offset, length);
}

FileReader::FileReader(const fs::path& path) : path_(path), size_(FileSize(path)) {
  in_.open(path, std::ios::binary);
  if (!in_) throw FileError(path, "cannot be opened for reading: " + LastError());
}

Bytes FileReader::Read(std::uintmax_t offset, std::size_t length) {
  Bytes bytes(length);
  if (offset != at_) in_.seekg(static_cast<std::streamoff>(offset));
  if (!in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length))) {
    in_.clear();
    at_ = static_cast<std::uintmax_t>(-1);  // unknown: the next read seeks
    throw FileError(path_, "ends before the " + std::to_string(length) + " bytes at offset " + std::to_string(offset));
  }
  at_ = offset + length;
  return bytes;
}

std::uintmax_t FileSize(const fs::path& path) {
  // One status query: file_size has a size for an ordinary file only, and only
  // when it fails is the path looked at again, to say what is there instead.
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (!ec) return size;
  CheckOrdinaryFile(path);
  throw FileError(path, "cannot be read: " + ec.message());
}

void WriteFileAtomic(const fs::path& path, ByteView bytes) {
  const auto file = FollowLinks(path);
  const auto kind = KindAt(file);
  const bool exists = kind.has_value();
  std::error_code ec;
  if (exists) {
    if (*kind != fs::file_type::regular) CheckOrdinaryFile(file);  // says what is there instead
    // The rename below would replace even a read-only file; refuse it as a direct write would.
    std::ofstream probe(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!probe) throw FileError(path, "cannot be opened for writing: " + LastError());
    // A new file would take only one of the names away from the others.
    if (fs::hard_link_count(file, ec) > 1) return WriteWholeInPlace(file, path, bytes);
  }
  const auto temp = TempPathBeside(file);
  if (!WriteTempFile(temp, path, bytes)) {
    if (exists) return WriteWholeInPlace(file, path, bytes);
    throw FileError(path, "cannot be written: " + LastError());
  }
  if (exists) {
    fs::permissions(temp, fs::status(file, ec).permissions(), ec);
    if (ec || !TakeOwnerOf(temp, file)) {
      fs::remove(temp, ec);
      return WriteWholeInPlace(file, path, bytes);
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw FileError(path, "cannot be replaced: " + ec.message());
  }
  // The rename itself on the disk too: a power cut then leaves the new file, not the old or none.
  FlushFolder(file.parent_path());
}

void WriteRecordFile(const fs::path& path, ByteView bytes) {
  const auto temp = TempPathBeside(path);
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (out) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
  }
  std::error_code ec;
  if (!out) {
    const auto cause = LastError();
    fs::remove(temp, ec);
    throw FileError(path, "cannot be written: " + cause);
  }
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw FileError(path, "cannot be replaced: " + ec.message());
  }
}

void OverwriteFile(const fs::path& path, ByteView bytes) {
  std::error_code ec;
  const bool plain =
      fs::symlink_status(path, ec).type() == fs::file_type::regular && fs::hard_link_count(path, ec) == 1;
  if (plain && !ec) {
    std::fstream probe(path, std::ios::binary | std::ios::in | std::ios::out);
    if (probe) {
      probe.close();
      return WriteScratchInPlace(path, path, bytes);
    }
  }
  fs::remove(path, ec);
  if (ec) throw FileError(path, "cannot be removed: " + ec.message());
  WriteFileAtomic(path, bytes);
}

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
  if (!out) throw FileError(path, "cannot be opened for writing: " + LastError());
  for (const auto& [offset, bytes] : pieces) {
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  out.flush();
  if (!out) throw FileError(path, "cannot be written: " + LastError());
}

}  // namespace vh

namespace vh {

void KeepPendingWritesIn(const fs::path& folder) { PendingFolder() = folder; }

void SetInPlaceWriteProbe(InPlaceWriteProbe probe) { Probe() = std::move(probe); }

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

void SetWritesWaitForTheDisk(bool wait) { writesWaitForTheDisk = wait; }

}  // namespace vh
