#include "game/InterruptedExport.h"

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

constexpr std::string_view kSection = "Export";
constexpr std::string_view kGameDirKey = "GameDir";
constexpr std::string_view kBackupsKey = "Backups";
constexpr std::string_view kWorkKey = "Work";  // "restore"; none for an export, as records have always been
constexpr std::uintmax_t kMaxRecordSize = 64u << 10;

fs::path RecordPath(const Workspace& ws) { return ws.InDataDir(std::string(kExportUnderwayRecord)); }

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

}  // namespace

void RecordExportUnderway(const Workspace& ws, const InterruptedExport& underway) {
  ProfileText record("");
  record.Set(kSection, kGameDirKey, DirectoryText(underway.gameDir));
  record.Set(kSection, kBackupsKey, Join(underway.backups, ", "));
  if (underway.work == GameWork::Restore) record.Set(kSection, kWorkKey, "restore");
  const auto text = record.Text();
  // A killed run leaves the record whole; it is on the disk before the first
  // game file changes, so that a power cut never leaves a change untold.
  const auto path = RecordPath(ws);
  WriteRecordFile(path, AsBytes(text));
  FlushFile(path);
  FlushFolder(path.parent_path());
}

std::optional<InterruptedExport> FindInterruptedExport(const Workspace& ws) {
  const auto path = RecordPath(ws);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  InterruptedExport found;
  try {
    const auto bytes = ReadFileBytes(path, kMaxRecordSize);
    const ProfileText record(AsText(bytes));
    if (const auto dir = record.Find(kSection, kGameDirKey); dir && !dir->empty())
      found.gameDir = DirectoryFromText(*dir);
    found.backups = Split(record.Find(kSection, kBackupsKey).value_or(""));
    if (record.Find(kSection, kWorkKey) == "restore") found.work = GameWork::Restore;
  } catch (const FileError&) {
    // Cut short by the interruption itself: the export is still known to have stopped.
  }
  return found;
}

bool ForgetInterruptedExport(const Workspace& ws) {
  std::error_code ec;
  fs::remove(RecordPath(ws), ec);
  if (fs::exists(fs::symlink_status(RecordPath(ws), ec))) return false;
  try {
    FlushFolder(RecordPath(ws).parent_path());  // else a power cut could bring it back, and a repair be asked for again
  } catch (const FileError&) {
    // The record is gone for this run; the worst a power cut then does is tell of the export once more.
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
