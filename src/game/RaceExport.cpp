#include "game/RaceExport.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/FixedText.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "base/TextJoin.h"
#include "game/GameDirectory.h"
#include "game/InterruptedExport.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTitle = "ExportRace";

void Refuse(const Workspace& ws, const std::string& why) { ws.ui.Warn(kTitle, "Nothing was exported: " + why); }

// Backs up what has no backup yet; the listing is read again when a backup was made.
bool BackUp(const Workspace& ws, const fs::path& gameDir, std::optional<GameDirectoryListing>& files) {
  bool made = false;
  for (const auto name : kExportedGameFiles) {
    if (files->Exists(BackupName(name))) continue;
    BackupFile(ws, gameDir, name);
    made = true;
  }
  if (!made) return true;
  files.emplace(gameDir);
  for (const auto name : kExportedGameFiles) {
    if (!files->Exists(BackupName(name))) return false;
  }
  return true;
}

// The plan's writes, each file opened once; false after a failure was reported.
bool WriteGameFiles(const Workspace& ws, const fs::path& gameDir, const ExportPlan& plan) {
  try {
    MakeGameFileWrites(plan.writes);
    return true;
  } catch (const FileError& error) {
    ws.ui.Warn(kTitle, std::string("The export stopped: ") + error.what() + "\nThe game's files in " +
                           Quoted(DirectoryText(gameDir)) +
                           " may now hold old and new races mixed: export again, or restore them from their "
                           "backups.");
    return false;
  }
}

std::string Notice(const fs::path& gameDir, const ExportPlan& plan) {
  auto text = "The races of the 13 slots were written into " + Quoted(DirectoryText(gameDir)) + ": " +
              Join(plan.writtenFiles, ", ") + ".";
  if (!plan.notWritten.empty()) text += "\nNot written: " + Join(plan.notWritten, "; ") + ".";
  return text;
}

}  // namespace

bool ExportNames(const Workspace& ws, const fs::path& gameDir, const RaceTable& races) {
  ws.ui.Status(std::string(kExportingNamesStatus));
  try {
    WriteInPlace(ResolveGameFile(gameDir, "estrings.lbx"), 0, StringFileWithNames(ws, races), /*allowGrowth=*/true);
    return true;
  } catch (const std::runtime_error& error) {
    ws.ui.Warn("Export Names", std::string("Error exporting race names: ") + error.what());
    return false;
  }
}

bool BackUpExportedFiles(const Workspace& ws, const fs::path& gameDir) {
  std::optional<GameDirectoryListing> files(std::in_place, gameDir);
  return BackUp(ws, gameDir, files);
}

void ExportRaces(const Workspace& ws, const fs::path& gameDir, const RaceTable& races, const Palettes& palettes,
                 const RaceFolders& folders) {
  HourglassScope hourglass(ws.ui);
  std::optional<GameDirectoryLock> writing;  // runs of other data folders may share the game
  try {
    writing.emplace(gameDir, ws.lockWait);
  } catch (const std::runtime_error& error) {
    return Refuse(ws, error.what());
  }
  std::optional<GameDirectoryListing> files(std::in_place, gameDir);
  try {
    CheckExportable(*files, races);
  } catch (const ExportError& error) {
    return Refuse(ws, error.what());
  }
  if (!BackUp(ws, gameDir, files)) {
    return Refuse(ws, "the game's files in " + Quoted(DirectoryText(gameDir)) + " could not all be backed up.");
  }
  ExportPlan plan;
  try {
    plan = PlanExport(ws, *files, races, palettes, folders);
  } catch (const ExportError& error) {
    return Refuse(ws, error.what());
  }
  try {
    RecordExportUnderway(ws, {gameDir, plan.backups});
  } catch (const FileError& error) {
    return Refuse(
        ws, std::string("the record that lets an interrupted export be repaired cannot be written: ") + error.what());
  }
  if (!WriteGameFiles(ws, gameDir, plan)) return;
  writing.reset();
  if (!ForgetInterruptedExport(ws)) {
    ws.ui.Warn(kTitle, "The export is complete, but its record " +
                           Quoted(ws.InDataDir(std::string(kExportUnderwayRecord))) +
                           " cannot be removed: the next start will take the export for interrupted.");
  }
  ws.ui.Inform(kTitle, Notice(gameDir, plan));
}

}  // namespace vh
