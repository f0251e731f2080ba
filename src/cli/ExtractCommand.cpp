#include <exception>

#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/RaceExtraction.h"
#include "race/RaceFile.h"
#include "shell/MainWindowCommands.h"
#include "shell/SettingKeys.h"

namespace vh::cli {
namespace {

// The slots as the desktop application holds them when the command is given: each
// slot's race file as it is; a slot whose file cannot be read starts empty.
void LoadSlotsQuietly(Session& session) {
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    try {
      session.races[slot] = LoadRaceFile(session.ws.Resolve(session.settings.Get(setting::Race(slot))));
    } catch (const std::exception&) {
      session.races[slot] = RaceRecord{};
    }
  }
}

}  // namespace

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
