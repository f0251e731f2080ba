#include <optional>
#include <stdexcept>
#include <string>

#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "game/DataPieces.h"
#include "game/GameDirectory.h"
#include "game/InstallSearch.h"
#include "game/RaceExtraction.h"
#include "shell/MainWindowCommands.h"
#include "shell/SettingKeys.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {
namespace {

std::optional<std::filesystem::path> CdPath(const InitOptions& options) {
  // An empty text stands for no --cd and must stay apart from a path, since ArgumentPath would try
  // to make it absolute.
  if (options.cd.empty()) return std::nullopt;
  return ArgumentPath(options.cd);
}

// How the set-up of the game directory ended.
enum class DirectorySetUp {
  Done,
  DoneWithFailures,  // a backup or CD copy was not made (it was reported)
  Stopped,           // after a message
  Cancelled,         // a question went unanswered
};

DirectorySetUp Prepared(bool done) { return done ? DirectorySetUp::Done : DirectorySetUp::DoneWithFailures; }

// The first run, or on a program set up already a change of game directory,
// which keeps the race files and the slots: the directory is stored only once
// its files are there.
DirectorySetUp SetUpGameDirectory(CliContext& context, Session& session, const InitOptions& options) {
  const auto gameDir = options.game.empty() ? DefaultGameDirectory() : ArgumentPath(options.game);
  if (options.game.empty()) {
    // Where no game was named and none is found, the folder is what is missing, not one of its files.
    if (!HoldsAnyGameFile(gameDir)) {
      context.ui.Warn("Init", "Found no game where GOG, Steam, the CD or DOSBox install it, nor in " +
                                  Quoted(DirectoryText(gameDir)) + "; name the game's folder with --game DIR.");
      return DirectorySetUp::Stopped;
    }
    session.ws.ui.Status("Game directory: " + DirectoryText(gameDir));
  }
  bool extracted = true;
  try {
    if (IsInstalled(session)) {
      session.gameDir = gameDir;
      session.normalize = session.settings.Get(setting::kNormalize);
      const bool prepared = PrepareGameDirectory(session, CdPath(options));
      UseGameDirectory(session, session.gameDir);
      session.ws.ui.Status("The race files and the slots are kept; 'vh extract' replaces them with the game's own.");
      return Prepared(prepared);
    }
    extracted = RunFirstRun(session, gameDir);
  } catch (const Cancelled&) {
    return DirectorySetUp::Cancelled;  // the missing files were reported
  } catch (const SettingsError& error) {
    context.ui.Warn("Init", error.what());
    return DirectorySetUp::Stopped;
  } catch (const std::runtime_error& error) {  // the extraction's failure, named as the desktop names it
    context.ui.Warn("Extract Races", std::string("Error extracting races: ") + error.what());
    return DirectorySetUp::Stopped;
  }
  ReadGameSettings(session);
  try {
    return Prepared(PrepareGameDirectory(session, CdPath(options)) && extracted);
  } catch (const Cancelled&) {
    return DirectorySetUp::Cancelled;
  }
}

// The first-run and preparation steps of the start-up, answered from the options.
int SetUp(CliContext& context, Session& session, const InitOptions& options) {
  const auto directory = SetUpGameDirectory(context, session, options);
  if (directory == DirectorySetUp::Stopped) return kFailureStatus;
  if (directory == DirectorySetUp::Cancelled) return kCancelStatus;
  try {
    if (!options.palette.empty()) InstallPaletteFile(session.ws, ArgumentPath(options.palette));
    MakeDataPieces(session);
    LoadGamePalette(session);
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Init", error.what());
    return kFailureStatus;
  }
  session.ws.ui.Status(std::string(kExtractingPicturesStatus));
  const bool extracted = ExtractRacePictures(session.ws, session.gameDir);
  return StatusOf(extracted && directory == DirectorySetUp::Done);
}

}  // namespace

int SetUpVarnexHoll(CliContext& context, const InitOptions& options) {
  auto session = MakeSession(context);
  SettingsTransaction settings(session->settings);  // the command's settings, written once at its end
  const int status = SetUp(context, *session, options);
  settings.Commit();
  return status;
}

}  // namespace vh::cli
