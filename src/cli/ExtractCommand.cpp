#include <filesystem>
#include <stdexcept>

#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "game/ExportedSlots.h"
#include "game/RaceExtraction.h"
#include "shell/MainWindowCommands.h"
#include "shell/Settings.h"

namespace vh::cli {
namespace {

// What the desktop offers to restore first, said before the races are read.
void WarnOfAnExport(CliContext& context, const std::filesystem::path& gameDir) {
  try {
    const auto exported = SlotsHoldingAnExport(gameDir);
    if (exported.empty()) return;
    context.ui.Warn("Extract Races",
                    ExportHeldText(exported) + " \"vh restore\" before the extraction gives back the game's own.");
  } catch (const std::runtime_error&) {
    // The extraction reports what cannot be read.
  }
}

}  // namespace

int ExtractIntoSlots(CliContext& context) {
  auto session = OpenInstalledSession(context, "Extract Races");
  if (!session) return kFailureStatus;
  SettingsTransaction settings(session->settings);
  LoadSlotsQuietly(*session);
  // vh never asks: the race files it replaces are kept in "Replaced Races" and named.
  WarnOfAnExport(context, session->gameDir);
  const bool extracted = ExtractGameRaces(session->ws, session->gameDir, session->races, StoreSlotRaceFile(*session));
  settings.Commit();
  return StatusOf(extracted);
}

}  // namespace vh::cli
