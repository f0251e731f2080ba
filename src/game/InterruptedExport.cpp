#include "game/InterruptedExport.h"

#include <algorithm>
#include <system_error>

#include "base/AtomicWrite.h"
#include "base/Bytes.h"
#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "base/ProfileText.h"
#include "base/TextJoin.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// One section a game: "Export", then "Export 2", "Export 3"... without gaps.
constexpr std::string_view kSection = "Export";
constexpr std::string_view kGameDirKey = "GameDir";
constexpr std::string_view kBackupsKey = "Backups";
constexpr std::string_view kWorkKey = "Work";  // "restore"; none for an export, as records have always been
constexpr std::uintmax_t kMaxRecordSize = 64u << 10;

fs::path RecordPath(const Workspace& ws) { return ws.InDataDir(std::string(kExportUnderwayRecord)); }

std::string SectionName(std::size_t index) {
  return index == 0 ? std::string(kSection) : std::string(kSection) + " " + std::to_string(index + 1);
}

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const auto comma = text.find(',');
    auto name = text.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (!name.empty()) names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return names;
}

std::vector<InterruptedExport> ReadRecords(const ProfileText& record) {
  std::vector<InterruptedExport> found;
  for (std::size_t i = 0;; ++i) {
    const auto section = SectionName(i);
    const auto dir = record.Find(section, kGameDirKey);
    const auto backups = record.Find(section, kBackupsKey);
    if (!dir && !backups) break;
    auto& underway = found.emplace_back();
    if (dir && !dir->empty()) underway.gameDir = DirectoryFromText(*dir);
    underway.backups = Split(backups.value_or(""));
    if (record.Find(section, kWorkKey) == "restore") underway.work = GameWork::Restore;
  }
  return found;
}

// Every record there, whole: none when there is no file, and one of an unknown
// game directory for a file that cannot be read (cut short by the interruption
// itself: the work is still known to have stopped).
std::vector<InterruptedExport> FindRecords(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return {};
  try {
    const auto bytes = ReadFileBytes(path, kMaxRecordSize);
    auto found = ReadRecords(ProfileText(AsText(bytes)));
    if (!found.empty()) return found;
  } catch (const FileError&) {
  }
  return {InterruptedExport{}};
}

// Whether the record is that of the game: a record of an unknown game directory is any game's.
bool IsRecordOf(const InterruptedExport& underway, const fs::path& gameDir) {
  if (underway.gameDir.empty()) return true;
  std::error_code ec;
  if (fs::equivalent(underway.gameDir, gameDir, ec)) return true;
  return DirectoryText(underway.gameDir) == DirectoryText(gameDir);
}

// The records written whole, on the disk before the caller goes on; the file goes with the last.
void WriteRecords(const fs::path& path, const std::vector<InterruptedExport>& records) {
  if (records.empty()) {
    std::error_code ec;
    fs::remove(path, ec);
    if (fs::exists(fs::symlink_status(path, ec))) throw FileError(path, "cannot be removed: " + ec.message());
    FlushFolder(path.parent_path());
    return;
  }
  ProfileText record("");
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto section = SectionName(i);
    const auto& dir = records[i].gameDir;
    record.Set(section, kGameDirKey, dir.empty() ? std::string() : DirectoryText(dir));
    record.Set(section, kBackupsKey, Join(records[i].backups, ", "));
    if (records[i].work == GameWork::Restore) record.Set(section, kWorkKey, "restore");
  }
  const auto text = record.Text();
  WriteRecordFile(path, AsBytes(text));
  FlushFile(path);
  FlushFolder(path.parent_path());
}

}  // namespace

void RecordExportUnderway(const Workspace& ws, const InterruptedExport& underway) {
  // A killed run leaves the record whole; it is on the disk before the first
  // game file changes, so that a power cut never leaves a change untold. The
  // records of other games stay: each is repaired in its own game only.
  const auto path = RecordPath(ws);
  auto records = FindRecords(path);
  std::erase_if(records, [&](const InterruptedExport& other) {
    return !other.gameDir.empty() && IsRecordOf(other, underway.gameDir);
  });
  records.push_back(underway);
  WriteRecords(path, records);
}

std::vector<InterruptedExport> FindInterruptedWork(const Workspace& ws) { return FindRecords(RecordPath(ws)); }

std::optional<InterruptedExport> FindInterruptedExport(const Workspace& ws) {
  auto records = FindInterruptedWork(ws);
  if (records.empty()) return std::nullopt;
  return std::move(records.front());
}

bool ForgetInterruptedExport(const Workspace& ws, const fs::path& gameDir) {
  const auto path = RecordPath(ws);
  auto records = FindRecords(path);
  const auto before = records.size();
  std::erase_if(records, [&](const InterruptedExport& underway) { return IsRecordOf(underway, gameDir); });
  if (records.size() == before) return true;
  try {
    WriteRecords(path, records);
  } catch (const FileError&) {
    // Gone for this run, when the removal was made and only its flush failed.
    return records.empty() && !fs::exists(fs::symlink_status(path));
  }
  return true;
}

std::string InterruptedExportText(const InterruptedExport& underway) {
  const auto where =
      underway.gameDir.empty() ? std::string("the game directory") : Quoted(DirectoryText(underway.gameDir));
  const auto what = underway.work == GameWork::Restore ? "restore of the backups" : "export";
  return std::string("The last ") + what + " into " + where +
         " was interrupted before it was complete: the game's files there may hold old and new races mixed.";
}

}  // namespace vh
