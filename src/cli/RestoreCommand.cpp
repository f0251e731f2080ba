#include <memory>
#include <stdexcept>
#include <string>

#include "base/Files.h"
#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/GameRestore.h"
#include "game/SavedGameBackup.h"

namespace vh::cli {

void AddRestoreCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("restore", "Make every game file that has a backup identical to its backup again");
  command->callback([&context] {
    if (auto session = OpenInstalledSession(context, "Restore Game Files", /*repairsExport=*/true)) {
      RestoreGameFiles(session->ws, session->gameDir);
    }
  });

  auto* save = app.add_subcommand(
      "restore-save", "Put a saved game back as it was before the last \"apply\" to a saved game of its name");
  auto game = std::make_shared<std::string>();
  save->add_option("GAME", *game, "The saved game (.gam) to put back")->required();
  save->callback([&context, game] {
    try {
      HoldDataFolder(context);
    } catch (const std::runtime_error& error) {
      context.ui.Warn("Restore Saved Game", error.what());
      return;
    }
    const Workspace ws{context.ui, context.dataDir, context.dataDir};
    RestoreSavedGame(ws, PathToUtf8(ArgumentPath(*game)));
  });
}

}  // namespace vh::cli
