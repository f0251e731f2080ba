#include <stdexcept>
#include <string>

#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/ExportOutcome.h"
#include "game/GameDirectory.h"
#include "shell/MainWindowCommands.h"
#include "shell/Settings.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {
namespace {

// What the desktop application has ready when its export button is pressed.
bool PrepareExport(CliContext& context, Session& session) {
  try {
    if (!CheckGameFiles(session.ws, session.gameDir)) return false;  // the missing files were reported
    MakeDataPieces(session);
    LoadGamePalette(session);
  } catch (const ProgramEnd&) {
    return false;
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Export", error.what());
    return false;
  }
  EnsureRacePictures(session);
  LoadAllRaces(session);
  return true;
}

}  // namespace

void AddExportCommand(CLI::App& app, CliContext& context) {
  auto* command =
      app.add_subcommand("export", "Write the races of the thirteen slots into the game (\"Export Races!\")");
  command->callback([&context] {
    auto session = OpenInstalledSession(context, "Export", /*repairsExport=*/true);
    if (!session) return;
    // The slots' keys are read once, and whatever a read stores back is written once.
    SettingsTransaction settings(session->settings);
    if (PrepareExport(context, *session)) {
      const auto outcome = ExportSlots(*session);
      ShowExportOutcome(context.ui, outcome);
      // vh fails on whatever the player is warned of, a part left out or replaced too.
      const bool clean = outcome.ending == ExportEnding::Complete && outcome.warnings.empty();
      context.status = clean ? 0 : 1;
    }
    try {
      settings.Commit();
    } catch (const SettingsError& error) {
      context.ui.Warn("Export", error.what());
    }
  });
}

}  // namespace vh::cli
