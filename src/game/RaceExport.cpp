/*
 * Carries a race table into the game's files while holding a lock on the game directory. One
 * directory listing passes through the checks, the backups and the plan, and is replaced when a
 * backup is made, so that the plan sees the new backups. The plan then hands over the finished
 * writes together with the outcome that is filled in and returned. BackUpExportedFiles runs the
 * backup step alone, with a listing of its own.
 */
#include "game/RaceExport.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/FileError.h"
#include "base/FixedText.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "base/TextJoin.h"
#include "game/ExportPlan.h"
#include "game/GameDirectory.h"
#include "game/InterruptedExport.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// Backs up what has no backup yet; the listing is read again when a backup was made.
bool BackUp(const Workspace& ws, const fs::path& gameDir, std::optional<GameDirectoryListing>& files) {
  bool made = false;
  for (const auto name : kExportedGameFiles) {
    // A backup that is there is left alone, so a second export cannot replace the original races
    // in it with exported ones.
    if (files->Exists(BackupName(name))) continue;
    BackupFile(ws, gameDir, name);
    made = true;
  }
  if (!made) return true;
  files.emplace(gameDir);
  // The fresh listing decides whether the backups succeeded: one missing name is enough for false.
  for (const auto name : kExportedGameFiles) {
    if (!files->Exists(BackupName(name))) return false;
  }
  return true;
}

}  // namespace

bool BackUpExportedFiles(const Workspace& ws, const fs::path& gameDir) {
  std::optional<GameDirectoryListing> files(std::in_place, gameDir);
  return BackUp(ws, gameDir, files);
}

ExportOutcome ExportRaceTable(const Workspace& ws, const fs::path& gameDir, const RaceTable& races,
                              const Palettes& palettes, const RaceFolders& folders) {
  HourglassScope hourglass(ws.ui);
  // Serves the refusals that come before there is a plan; later ones pass on the plan's own
  // outcome, with what it has gathered.
  const auto refuse = [&](std::string why) {
    return EndedEarly({.gameDir = gameDir}, ExportEnding::Refused, std::move(why));
  };
  std::optional<GameDirectoryLock> writing;  // runs of other data folders may share the game
  try {
    // Taken before the listing is read, so that checks, backups and plan describe files no other
    // holder of the lock is changing. An early return releases it through the destructor.
    writing.emplace(gameDir, ws.lockWait);
  } catch (const std::runtime_error& error) {
    return refuse(error.what());
  }
  std::optional<GameDirectoryListing> files(std::in_place, gameDir);
  try {
    CheckExportable(*files, races);
  } catch (const ExportError& error) {
    return refuse(error.what());
  }
  if (!BackUp(ws, gameDir, files)) {
    return refuse("the game's files in " + Quoted(DirectoryText(gameDir)) + " could not all be backed up.");
  }
  auto plan = PlanExport(ws, *files, races, palettes, folders);
  auto& outcome = plan.outcome;
  outcome.gameDir = gameDir;
  if (outcome.ending == ExportEnding::Refused) return outcome;
  try {
    RecordExportUnderway(ws, {gameDir, outcome.backups});
  } catch (const FileError& error) {
    return EndedEarly(
        std::move(outcome), ExportEnding::Refused,
        std::string("the record that lets an interrupted export be repaired cannot be written: ") + error.what());
  }
  try {
    MakeGameFileWrites(plan.writes);
  } catch (const FileError& error) {
    return EndedEarly(std::move(outcome), ExportEnding::Stopped, error.what());
  }
  writing.reset();
  // The game files are already whole here, so a record that stays is only a warning and the export
  // still counts as complete.
  if (!ForgetInterruptedExport(ws, gameDir)) {
    outcome.warnings.push_back({kExportTitle, "The export is complete, but its record " +
                                                  Quoted(ws.InDataDir(std::string(kExportUnderwayRecord))) +
                                                  " cannot be removed: the next start will take the export for "
                                                  "interrupted."});
  }
  return outcome;
}

}  // namespace vh
