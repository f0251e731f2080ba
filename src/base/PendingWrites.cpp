/*
 * Keeps a complete copy of a write on disk before its target is touched, and uses such copies
 * later to finish what was cut short. KeepPendingCopy puts a copy in the folder set by
 * KeepPendingWritesIn. FinishPendingWrites reads copies back from the folder it is given, compares
 * the target's present bytes with the record, and either writes the content into the target or
 * sets it aside. Both share the copies' name pattern and PendingFolder, which is empty while
 * writes are being finished.
 */
#include "base/PendingWrites.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>

#include "base/AtomicWrite.h"
#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "base/PendingWriteRecord.h"
#include "base/TempFiles.h"
#include "base/TimeStamp.h"

namespace vh {
namespace {

// The folder of the pending copies; empty when none is kept.
fs::path& PendingFolder() {
  static fs::path folder;
  return folder;
}

// Caps the new content and the old file alike. At the cap, 64 MiB / 512 * 8 gives 1 MiB of
// fingerprints, and the further 64 KiB leave room for the path and the fixed fields.
constexpr std::uintmax_t kMaxPendingSize = 64u << 20;
// The copy's own record beside the content: the path and 8 bytes for each 512
// of the old content.
constexpr std::uintmax_t kMaxPendingRecord = kMaxPendingSize / 512 * 8 + (64u << 10);

bool IsPendingCopyName(const fs::path& file) {
  const auto name = PathToUtf8(file.filename());
  return name.starts_with(kPendingWritePrefix) && name.ends_with(kPendingWriteExtension);
}

// The file holds the old content, the new one, or the old one partly written
// over: finishing the write then loses nothing.
bool HoldsWhatTheWriteBeganOn(const PendingWrite& pending) {
  const auto size = FileSize(pending.target);
  // A longer file counts as Changed whatever its bytes, so it need not be read.
  if (size > LargestUnfinishedSize(pending)) return false;
  return TargetState(pending, ReadFileBytes(pending.target, size)) != PendingTargetState::Changed;
}

// Keeps the content the write was for beside the pending folder, for the player
// ("Unfinished Writes/SAVE1 20270104T120000Z.GAM"); the path it is kept in.
fs::path SetAside(const fs::path& folder, const PendingWrite& pending) {
  const auto aside = folder / PathFromUtf8(kUnfinishedWritesFolder);
  std::error_code ec;
  fs::create_directories(aside, ec);
  if (ec) throw FileError(aside, "cannot be made: " + ec.message());
  const auto stem = PathToUtf8(pending.target.stem()) + " " + FileNameTime(std::chrono::system_clock::now());
  const auto extension = PathToUtf8(pending.target.extension());
  auto kept = aside / PathFromUtf8(stem + extension);
  // Two writes of one file can get the same time in their names; the second then becomes "SAVE1
  // 20270104T120000Z 2.GAM" instead of replacing the first.
  for (int n = 2; fs::exists(kept); ++n) kept = aside / PathFromUtf8(stem + " " + std::to_string(n) + extension);
  WriteFileAtomic(kept, pending.content);
  return kept;
}

std::string SetAsideText(const PendingWrite& pending, const fs::path& kept) {
  const auto why = pending.old ? " has changed since a run began writing it, which ended before it had finished"
                               : " was being written by a run that ended before it had finished and kept no record "
                                 "of what the file held before, so it cannot be told whether it has changed since";
  return Quoted(pending.target) + why +
         "; the file is left as it is, and the content that run was writing is kept in " + Quoted(kept);
}

}  // namespace

void KeepPendingWritesIn(const fs::path& folder) { PendingFolder() = folder; }

std::optional<fs::path> KeepPendingCopy(const fs::path& file, ByteView content) {
  const auto folder = PendingFolder();
  if (folder.empty() || content.size() > kMaxPendingSize || FileSize(file) > kMaxPendingSize) return std::nullopt;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const auto copy =
      folder / PathFromUtf8(std::string(kPendingWritePrefix) + TempNameNumber() + std::string(kPendingWriteExtension));
  // The temporary name ends in ".tmp" and a number, not in the copies' extension, so
  // IsPendingCopyName passes over one that a killed run left half-written.
  const auto temp = TempPathBeside(copy);
  const auto old = ReadFileBytes(file, kMaxPendingSize);
  // The path is made absolute because the run that finishes the write may start in another current
  // folder.
  const auto encoded = EncodePendingWrite({fs::absolute(file), FingerprintOldContent(old, content.size()), old.size(),
                                           Bytes(content.begin(), content.end())});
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
  // Paths are gathered first because copies are removed during the work below. A missing folder
  // sets ec, which ends the loop at once and leaves the outcome empty.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsPendingCopyName(it->path()) && IsRegularFile(it->path())) copies.push_back(it->path());
  }
  std::sort(copies.begin(), copies.end());
  const auto kept = PendingFolder();
  PendingFolder().clear();  // finishing a write keeps no second copy of it
  for (const auto& copy : copies) {
    try {
      const auto pending = DecodePendingWrite(ReadFileBytes(copy, kMaxPendingSize + kMaxPendingRecord));
      if (!pending) throw FileError(copy, "is not a whole copy of a write");
      CheckOrdinaryFile(pending->target);
      // Written passes as well as Unfinished: writing the same content again gives the same file,
      // so a run that ended just before removing its copy is settled here too.
      if (HoldsWhatTheWriteBeganOn(*pending)) {
        WriteWholeInPlace(pending->target, pending->target, pending->content);
        outcome.finished.push_back(pending->target);
      } else {
        outcome.setAside.push_back(SetAsideText(*pending, SetAside(folder, *pending)));
      }
      // Reached once the content is in the target or set aside. A FileError before this skips the
      // removal, so the copy stays for another try and the loop goes on to the next.
      fs::remove(copy, ec);
    } catch (const FileError& error) {
      outcome.failures.push_back(error.what());
    }
  }
  PendingFolder() = kept;
  return outcome;
}

}  // namespace vh
