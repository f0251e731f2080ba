#include <ostream>
#include <string>

#include "base/FileError.h"
#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "game/GameRestore.h"
#include "game/SavedGameBackup.h"

namespace vh::cli {
namespace {

// One line a copy: its number (what --copy takes), the time it was taken, its file.
int ListSavedGameCopies(CliContext& context, const Workspace& ws, const std::string& game) {
  const auto copies = SavedGameCopies(ws, ws.Resolve(game));
  if (copies.empty()) {
    context.ui.Warn("Restore Saved Game", "There is no copy of " + Quoted(game) + " from before an update.");
    return kFailureStatus;
  }
  for (const auto& copy : copies) {
    context.out << copy.generation << "  " << copy.takenAt << "  " << PathToUtf8(copy.file) << "\n";
  }
  return kSuccessStatus;
}

}  // namespace

int RestoreGame(CliContext& context, bool yes) {
  const auto session = OpenInstalledSession(context, "Restore Game Files", /*repairsExport=*/true);
  return StatusOf(session && RestoreGameFiles(session->ws, session->gameDir, yes));
}

int RestoreSave(CliContext& context, const RestoreSaveOptions& options) {
  const Workspace ws{context.ui, context.dataDir, context.dataDir};
  const auto game = PathToUtf8(ArgumentPath(options.game));
  if (options.list) return ListSavedGameCopies(context, ws, game);
  HoldDataFolder(context);  // a write it cannot finish is noted, and ends the run with status 1
  return StatusOf(RestoreSavedGame(ws, game, options.copy));
}

}  // namespace vh::cli
