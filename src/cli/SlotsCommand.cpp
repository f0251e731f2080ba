/*
 * Prints the race slots in order, as text or as one JSON array. The stored file name of a slot
 * comes from the session's settings, its name, score and summary from the session's race records,
 * so the records have to be loaded before the loop. A failed load does not stop the listing; it
 * shows in the returned status.
 */
#include <ostream>
#include <string>

#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "race/RaceSummary.h"
#include "shell/MainWindowCommands.h"
#include "shell/SettingKeys.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {

int ListSlots(CliContext& context, bool json) {
  auto session = OpenInstalledSession(context, "Slots");
  if (!session) return kFailureStatus;
  const bool loaded = LoadAllRaces(*session);
  if (json) context.out << "[";
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const auto key = RaceKey(slot);
    // A file stored with forward slashes (by an older version) is shown as the platform writes it.
    const auto file = NativePathText(session->settings.Get(setting::Race(slot)));
    const auto race = SummarizeRace(session->races[slot]);
    if (json) {
      // The separator goes before the object, so that no comma follows the last one. Index 0 is
      // printed as slot 1.
      context.out << (slot == 0 ? "\n" : ",\n") << "  {\"slot\": " << slot + 1 << ", \"key\": " << JsonString(key)
                  << ", \"replaces\": " << JsonString(kBuiltInRaceNames[slot]) << ", \"file\": " << JsonString(file)
                  << ", \"name\": " << JsonString(race.name) << ", \"summary\": " << JsonString(race.summary)
                  << ", \"score\": " << race.score << "}";
    } else {
      context.out << key << " (" << kBuiltInRaceNames[slot] << "): " << file << "\n  " << race.name << ", score "
                  << race.score << "%\n  " << race.summary << "\n";
    }
  }
  if (json) context.out << "\n]\n";
  return StatusOf(loaded);
}

}  // namespace vh::cli
