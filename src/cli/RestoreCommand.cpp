#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/GameRestore.h"

namespace vh::cli {

void AddRestoreCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("restore", "Make every game file that has a backup identical to its backup again");
  command->callback([&context] {
    if (auto session = OpenInstalledSession(context, "Restore Game Files")) {
      RestoreGameFiles(session->ws, session->gameDir);
    }
  });
}

}  // namespace vh::cli
