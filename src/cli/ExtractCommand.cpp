#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "shell/MainWindowCommands.h"

namespace vh::cli {

void AddExtractCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "extract",
      "Replace every slot with the game's own race of that number, saved as a race file (\"&Extract Races\")");
  command->callback([&context] {
    if (auto session = OpenInstalledSession(context, "Extract Races")) ExtractRacesCommand(*session);
  });
}

}  // namespace vh::cli
