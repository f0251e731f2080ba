#include "cli/GameSession.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/Files.h"
#include "game/InterruptedExport.h"
#include "game/RaceExtraction.h"
#include "shell/SettingKeys.h"
#include "shell/Settings.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {
namespace {

// A settings file that is there but cannot say that Varnex Holl is set up: named
// with the cause, since "not set up yet" would send the player to an "init" that
// starts over. None for a missing file or one that is set up.
std::optional<std::string> SettingsFileProblem(const std::filesystem::path& file,
                                               const std::filesystem::path& dataDir) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
  const Settings settings(file);
  try {
    static_cast<void>(ReadFileBytes(file));
  } catch (const FileError& error) {
    return "The settings file " + std::string(error.what()) + ".";
  }
  if (settings.HasIniKey(setting::kInstalled.section, setting::kInstalled.key)) return std::nullopt;
  return "The settings file " + Quoted(file) + " does not say that Varnex Holl is set up (it holds no key " +
         setting::kInstalled.key + " in section [" + std::string(setting::kInstalled.section) +
         "]): it is damaged, or 'vh init' did not finish. Run 'vh init --game DIR' to set Varnex Holl up again; "
         "race files it replaces are kept in " +
         Quoted(dataDir / PathFromUtf8(kReplacedRacesFolder)) + ".";
}

}  // namespace

void HoldDataFolder(CliContext& context) {
  // A second call in the same run must not try to take the lock again.
  if (context.writing) return;
  auto wait = context.lockWait;
  if (!wait.waiting) wait.waiting = [&context](const std::string& text) { context.ui.Note(text); };
  // The lock comes first: unfinished writes may be completed only while no other run can be in the
  // middle of its own. If taking it throws, the optional stays empty.
  context.writing.emplace(context.dataDir, wait);
  FinishUnfinishedWrites(Workspace{context.ui, context.dataDir, context.dataDir});
}

std::unique_ptr<Session> MakeSession(CliContext& context) {
  std::error_code ec;
  std::filesystem::create_directories(context.dataDir, ec);
  if (ec) throw FileError(context.dataDir, "cannot be made: " + ec.message());
  HoldDataFolder(context);  // every session may write the settings, the race files or the game
  auto session = std::make_unique<Session>(context.ui, context.dataDir, context.settingsPath);
  session->ws.lockWait = context.lockWait;
  return session;
}

namespace {

// An export that was interrupted, told with the two commands that repair it.
void TellOfInterruptedExport(const Session& session) {
  const auto underway = FindInterruptedExport(session.ws);
  if (!underway) return;
  session.ws.ui.Warn(kInterruptedExportTitle,
                     InterruptedExportText(*underway) +
                         "\n'vh export' writes the slots' races into the game again; 'vh restore' brings the game's "
                         "files back from their backups.");
}

}  // namespace

std::unique_ptr<Session> OpenInstalledSession(CliContext& context, const std::string& title, bool repairsExport) {
  try {
    auto session = MakeSession(context);
    if (const auto problem = SettingsFileProblem(context.settingsPath, context.dataDir)) {
      context.ui.Warn(title, *problem);
      return nullptr;
    }
    if (!IsInstalled(*session)) {
      context.ui.Warn(title, "Varnex Holl is not set up yet: run 'vh init --game DIR' first.");
      return nullptr;
    }
    ReadGameSettings(*session);
    if (!repairsExport) TellOfInterruptedExport(*session);
    return session;
  } catch (const std::runtime_error& error) {
    context.ui.Warn(title, error.what());
    return nullptr;
  }
}

std::filesystem::path ArgumentPath(const std::string& argument) {
  return std::filesystem::absolute(PathFromUtf8(argument));
}

}  // namespace vh::cli
