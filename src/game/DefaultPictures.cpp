/*
 * Keeps one profile entry per bitmap, its file name against the text of its fingerprint.
 * RecordExtractedBitmaps merges new entries into the record on disk, while ExtractedBitmaps reads
 * the record once and compares bitmaps with that copy, so entries written later do not reach it. A
 * missing or unusable entry counts as unchanged, but a bitmap that cannot be read counts as
 * changed.
 */
#include "game/DefaultPictures.h"

#include <string>

#include "base/AtomicWrite.h"
#include "base/Bytes.h"
#include "base/FileError.h"
#include "base/FileFingerprint.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/PathText.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kSection = "Bitmaps";
constexpr std::uintmax_t kMaxRecordSize = 64u << 10;

fs::path RecordPath(const Workspace& ws) { return ws.InDataDir(std::string(kDefaultPicturesRecord)); }

ProfileText ReadRecord(const fs::path& path) {
  if (!IsRegularFile(path)) return ProfileText("");
  try {
    const auto bytes = ReadFileBytes(path, kMaxRecordSize);
    return ProfileText(AsText(bytes));
  } catch (const FileError&) {
    return ProfileText("");  // an unreadable record knows no bitmap
  }
}

// Only the file name is the key, so bitmaps of the same name in two folders would share one entry.
std::string Key(const fs::path& bitmap) { return PathToUtf8(bitmap.filename()); }

}  // namespace

void RecordExtractedBitmaps(const Workspace& ws, const std::vector<fs::path>& bitmaps) {
  if (bitmaps.empty()) return;
  const auto path = RecordPath(ws);
  // Starting from the record on disk keeps the entries of bitmaps not in this list; Set replaces
  // those that are.
  auto record = ReadRecord(path);
  for (const auto& bitmap : bitmaps) record.Set(kSection, Key(bitmap), FileFingerprint::Of(bitmap).Text());
  const auto text = record.Text();
  WriteFileAtomic(path, AsBytes(text));
}

ExtractedBitmaps::ExtractedBitmaps(const Workspace& ws) : record_(ReadRecord(RecordPath(ws))) {}

bool ExtractedBitmaps::Unchanged(const fs::path& bitmap) const {
  const auto recorded = record_.Find(kSection, Key(bitmap));
  if (!recorded) return true;
  const auto kept = FileFingerprint::FromText(*recorded);
  if (!kept) return true;
  try {
    return kept->Matches(bitmap);
  } catch (const FileError&) {
    return false;  // not the bitmap extracted: mapping it says what is wrong
  }
}

}  // namespace vh
