#include <stdexcept>
#include <string>

#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "game/ExportCautions.h"
#include "game/ExportOutcome.h"
#include "game/GameDirectory.h"
#include "shell/MainWindowCommands.h"
#include "shell/Settings.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {
namespace {

// The export with what the desktop application has ready when its export button
// is pressed.
int PrepareAndExport(CliContext& context, Session& session) {
  try {
    if (!FindGameFilesOrAsk(session.ws, session.gameDir)) return kFailureStatus;  // the missing files were reported
    MakeDataPieces(session);
    LoadGamePalette(session);
  } catch (const Cancelled&) {
    return kCancelStatus;
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Export", error.what());
    return kFailureStatus;
  }
  EnsureRacePictures(session);
  const bool loaded = LoadAllRaces(session);
  // Cautions stop nothing: the status is the export's own.
  for (const auto& caution : ExportCautions(session.races)) context.ui.Warn(kExportTitle, caution);
  const auto outcome = ExportSlots(session);
  ShowExportOutcome(context.ui, outcome);
  // vh fails on whatever the player is warned of, a part left out or replaced too.
  const bool clean = outcome.ending == ExportEnding::Complete && outcome.warnings.empty();
  return StatusOf(loaded && clean);
}

}  // namespace

int ExportIntoGame(CliContext& context) {
  auto session = OpenInstalledSession(context, "Export", /*repairsExport=*/true);
  if (!session) return kFailureStatus;
  // The slots' keys are read once, and whatever a read stores back is written once.
  SettingsTransaction settings(session->settings);
  const int status = PrepareAndExport(context, *session);
  settings.Commit();
  return status;
}

}  // namespace vh::cli
