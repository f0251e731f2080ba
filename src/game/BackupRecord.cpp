/*
 * Keeps a profile text beside the backups, with one section a backup for its source file and
 * record count. RecordBackup reads the whole record, changes one section and writes everything
 * back; RecordedBackup looks up the same section. Both derive the record's place from the backup's
 * path, so an entry does not follow a backup that is moved or renamed.
 */
#include "game/BackupRecord.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "base/AtomicWrite.h"
#include "base/Bytes.h"
#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "base/ProfileText.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kOfKey = "Of";
constexpr std::string_view kRecordsKey = "Records";
constexpr std::uintmax_t kMaxRecordSize = 64u << 10;

fs::path RecordOf(const fs::path& backup) { return backup.parent_path() / PathFromUtf8(kBackupRecordName); }

// A section a backup, named by its file name (the record's names match without regard to case).
std::string SectionOf(const fs::path& backup) { return PathToUtf8(backup.filename()); }

ProfileText ReadRecord(const fs::path& record) {
  std::error_code ec;
  // No record yet reads as empty text, so the first backup starts one.
  if (!fs::exists(fs::symlink_status(record, ec))) return ProfileText("");
  return ProfileText(AsText(ReadFileBytes(record, kMaxRecordSize)));
}

template <typename Number>
std::optional<Number> NumberIn(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  Number number{};
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  // The whole text must be a number that fits: for an int "12" gives 12, while "12x", "" and
  // "99999999999" give none.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return number;
}

}  // namespace

void RecordBackup(const fs::path& backup, std::string_view of, int records) {
  const auto path = RecordOf(backup);
  // A FileError here leaves before the write, so an unreadable record is not replaced by one
  // holding this backup alone.
  auto record = ReadRecord(path);
  const auto section = SectionOf(backup);
  record.Set(section, kOfKey, of);
  record.Set(section, kRecordsKey, std::to_string(records));
  const auto text = record.Text();
  // As lasting as the backup itself.
  WriteRecordFile(path, AsBytes(text));
  FlushFile(path);
  FlushFolder(path.parent_path());
}

std::optional<BackupFacts> RecordedBackup(const fs::path& backup) {
  try {
    const auto record = ReadRecord(RecordOf(backup));
    const auto section = SectionOf(backup);
    const auto of = record.Find(section, kOfKey);
    const auto records = NumberIn<int>(record.Find(section, kRecordsKey));
    // Half an entry counts as none.
    if (!of || !records) return std::nullopt;
    return BackupFacts{*of, *records};
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace vh
