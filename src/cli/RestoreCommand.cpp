#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "base/FileError.h"
#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/GameRestore.h"
#include "game/SavedGameBackup.h"

namespace vh::cli {
namespace {

// One line a copy: its number, the time it was taken, its file.
void ListSavedGameCopies(CliContext& context, const Workspace& ws, const std::string& game) {
  try {
    const auto copies = SavedGameCopies(ws, ws.Resolve(game));
    if (copies.empty()) {
      context.ui.Warn("Restore Saved Game", "There is no copy of " + Quoted(game) + " from before an update.");
      return;
    }
    for (const auto& copy : copies) {
      context.out << copy.generation << "  " << copy.takenAt << "  " << PathToUtf8(copy.file) << "\n";
    }
  } catch (const FileError& error) {
    context.ui.Warn("Restore Saved Game", error.what());
  }
}

}  // namespace

void AddRestoreCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("restore", "Make every game file that has a backup identical to its backup again");
  command->callback([&context] {
    if (auto session = OpenInstalledSession(context, "Restore Game Files", /*repairsExport=*/true)) {
      RestoreGameFiles(session->ws, session->gameDir);
    }
  });

  auto* save = app.add_subcommand("restore-save",
                                  "Put a saved game back as its newest copy from before an \"apply\" to it holds it");
  struct Options {
    std::string game;
    bool list = false;
  };
  auto options = std::make_shared<Options>();
  save->add_option("GAME", options->game, "The saved game (.gam) to put back")->required();
  save->add_flag("--list", options->list, "List the copies kept of it, oldest first, and change nothing");
  save->callback([&context, options] {
    const Workspace ws{context.ui, context.dataDir, context.dataDir};
    const auto game = PathToUtf8(ArgumentPath(options->game));
    if (options->list) return ListSavedGameCopies(context, ws, game);
    try {
      HoldDataFolder(context);
    } catch (const std::runtime_error& error) {
      context.ui.Warn("Restore Saved Game", error.what());
      return;
    }
    RestoreSavedGame(ws, game);
  });
}

}  // namespace vh::cli
