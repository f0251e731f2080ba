#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "game/RaceExtraction.h"
#include "shell/MainWindowCommands.h"
#include "shell/Settings.h"

namespace vh::cli {

int ExtractIntoSlots(CliContext& context) {
  auto session = OpenInstalledSession(context, "Extract Races");
  if (!session) return kFailureStatus;
  SettingsTransaction settings(session->settings);
  LoadSlotsQuietly(*session);
  // vh never asks: the race files it replaces are kept in "Replaced Races" and named.
  const bool extracted = ExtractGameRaces(session->ws, session->gameDir, session->races, StoreSlotRaceFile(*session));
  settings.Commit();
  return StatusOf(extracted);
}

}  // namespace vh::cli
