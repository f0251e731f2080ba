#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/RaceExtraction.h"
#include "shell/MainWindowCommands.h"

namespace vh::cli {

void AddExtractCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "extract",
      "Replace every slot with the game's own race of that number, saved as a race file (\"Extract Races\")");
  command->callback([&context] {
    auto session = OpenInstalledSession(context, "Extract Races");
    if (!session) return;
    SettingsTransaction settings(session->settings);
    LoadSlotsQuietly(*session);
    // vh never asks: the race files it replaces are kept in "Replaced Races" and named.
    ExtractRacesCommand(session->ws, session->gameDir, session->races, StoreSlotRaceFile(*session));
    try {
      settings.Commit();
    } catch (const SettingsError& error) {
      context.ui.Warn("Extract Races", error.what());
    }
  });
}

}  // namespace vh::cli
