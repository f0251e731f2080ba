/*
 * Brings a command to the point where it can work on the user's data. MakeSession makes the data
 * folder, takes its lock and finishes earlier writes before it builds the session;
 * OpenInstalledSession adds the checks of the settings and the news of interrupted work. The lock
 * and the flags are kept in the context, not in the session, so they outlast it.
 */
#include "cli/CommandSession.h"

#include <exception>
#include <optional>
#include <string>
#include <system_error>

#include "base/FileError.h"
#include "base/PathText.h"
#include "game/InterruptedExport.h"
#include "game/RaceExtraction.h"
#include "race/RaceFile.h"
#include "shell/SettingKeys.h"
#include "shell/Settings.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {

bool HoldDataFolder(CliContext& context) {
  // A second call neither locks nor finishes writes again, and returns true even if the first
  // returned false; unfinishedWorkFound still holds that result.
  if (context.writing) return true;
  auto wait = context.lockWait;
  if (!wait.waiting) wait.waiting = [&context](const std::string& text) { context.ui.Note(text); };
  // The lock comes before the repair, which writes. If taking it throws, writing stays empty and
  // nothing has been repaired.
  context.writing.emplace(context.dataDir, wait);
  const bool finished =
      FinishUnfinishedWrites(Workspace{context.ui, context.dataDir, context.dataDir}, context.settingsPath);
  if (!finished) context.unfinishedWorkFound = true;
  return finished;
}

std::unique_ptr<Session> MakeSession(CliContext& context) {
  std::error_code ec;
  // A folder that exists already is no error here. The error code lets a failure be thrown as a
  // FileError that names the folder.
  std::filesystem::create_directories(context.dataDir, ec);
  if (ec) throw FileError(context.dataDir, "cannot be made: " + ec.message());
  // The result is not needed: an unfinished write does not stop the session, but its flag turns a
  // later success into a failure.
  HoldDataFolder(context);  // every session may write the settings, the race files or the game
  auto session = std::make_unique<Session>(context.ui, context.dataDir, context.settingsPath);
  session->ws.lockWait = context.lockWait;
  auto& waiting = session->ws.lockWait.waiting;  // for the game directory's lock
  if (!waiting) waiting = [&context](const std::string& text) { context.ui.Note(text); };
  return session;
}

void TellOfInterruptedWork(CliContext& context, const std::filesystem::path& repaired) {
  // Set before the search, so that a search that throws is not repeated by the command's callback.
  context.interruptedWorkTold = true;
  const Workspace ws{context.ui, context.dataDir, context.dataDir};
  for (const auto& underway : FindInterruptedWork(ws)) {
    // A record without a game directory counts as the repaired game's own. With repaired empty
    // nothing is skipped, whatever this says.
    const bool itsOwn = underway.gameDir.empty() || DirectoryText(underway.gameDir) == DirectoryText(repaired);
    if (!repaired.empty() && itsOwn) continue;
    context.ui.Warn(kInterruptedExportTitle,
                    InterruptedExportText(underway) +
                        "\n'vh export' writes the slots' races into the game again; 'vh restore' brings the game's "
                        "files back from their backups.");
  }
}

std::unique_ptr<Session> OpenInstalledSession(CliContext& context, const std::string& title, bool repairsExport) {
  auto session = MakeSession(context);
  // Damage is looked for before IsInstalled, so that a damaged file is reported as such and not as
  // a missing set-up.
  if (const auto problem = DamagedSettingsText(context.settingsPath)) {
    context.ui.Warn(title, *problem +
                               " Run 'vh init --game DIR' to set Varnex Holl up again; race files it replaces "
                               "are kept in " +
                               Quoted(context.dataDir / PathFromUtf8(kReplacedRacesFolder)) + ".");
    return nullptr;
  }
  if (!IsInstalled(*session)) {
    context.ui.Warn(title, "Varnex Holl is not set up yet: run 'vh init --game DIR' first.");
    return nullptr;
  }
  // Must precede the next call, which passes on the game directory read here.
  ReadGameSettings(*session);
  TellOfInterruptedWork(context, repairsExport ? session->gameDir : std::filesystem::path());
  return session;
}

void LoadSlotsQuietly(Session& session) {
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    // One try for each slot: a bad file empties its own slot and the loop goes on to the next.
    try {
      session.races[slot] = LoadRaceFile(session.ws.Resolve(session.settings.Get(setting::Race(slot))));
    } catch (const std::exception&) {
      session.races[slot] = RaceRecord{};
    }
  }
}

std::filesystem::path ArgumentPath(const std::string& argument) {
  return std::filesystem::absolute(PathFromUtf8(argument));
}

}  // namespace vh::cli
