#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/DataPieces.h"
#include "game/GameDirectory.h"
#include "game/InstallSearch.h"
#include "game/RaceExtraction.h"
#include "shell/MainWindowCommands.h"
#include "shell/SettingKeys.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {
namespace {

struct InitOptions {
  std::string game;
  std::string cd;
  std::string palette;
};

std::optional<std::filesystem::path> CdPath(const InitOptions& options) {
  if (options.cd.empty()) return std::nullopt;
  return ArgumentPath(options.cd);
}

// The first run, or on a program set up already a change of game directory,
// which keeps the race files and the slots: the directory is stored only once
// its files are there.
bool SetUpGameDirectory(CliContext& context, Session& session, const InitOptions& options) {
  const auto gameDir = options.game.empty() ? DefaultGameDirectory() : ArgumentPath(options.game);
  if (options.game.empty()) session.ws.ui.Status("Game directory: " + DirectoryText(gameDir));
  try {
    if (IsInstalled(session)) {
      session.gameDir = gameDir;
      session.normalize = session.settings.Get(setting::kNormalize);
      PrepareGameDirectory(session, CdPath(options));
      UseGameDirectory(session, session.gameDir);
      session.ws.ui.Status("The race files and the slots are kept; 'vh extract' replaces them with the game's own.");
      return true;
    }
    RunFirstRun(session, gameDir);
  } catch (const ProgramEnd&) {
    return false;  // the missing files were reported
  } catch (const SettingsError& error) {
    context.ui.Warn("Init", error.what());
    return false;
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Extract Races", std::string("Error extracting races: ") + error.what());
    return false;
  }
  ReadGameSettings(session);
  try {
    PrepareGameDirectory(session, CdPath(options));
  } catch (const ProgramEnd&) {
    return false;
  }
  return true;
}

// The first-run and preparation steps of the start-up, answered from the options.
void SetUp(CliContext& context, Session& session, const InitOptions& options) {
  if (!SetUpGameDirectory(context, session, options)) return;
  try {
    if (!options.palette.empty()) InstallPaletteFile(session.ws, ArgumentPath(options.palette));
    MakeDataPieces(session);
    LoadGamePalette(session);
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Init", error.what());
    return;
  }
  session.ws.ui.Status(std::string(kExtractingPicturesStatus));
  ExtractRacePictures(session.ws, session.gameDir);
}

void Init(CliContext& context, const InitOptions& options) {
  auto session = MakeSession(context);
  SettingsTransaction settings(session->settings);  // the command's settings, written once at its end
  SetUp(context, *session, options);
  settings.Commit();
}

}  // namespace

void AddInitCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "init",
      "Set up for a game directory: extract its races (on the first run only) and pictures, back up its files, make "
      "the data pieces");
  auto options = std::make_shared<InitOptions>();
  command
      ->add_option("--game", options->game,
                   "The directory where the game is installed; without it, where the desktop application would "
                   "propose (the installed game when it is found)")
      ->type_name("DIR");
  command->add_option("--cd", options->cd, "Where to copy missing data files from (the game CD)")->type_name("DIR");
  command->add_option("--palette", options->palette, "A palette file to use as lbPal.rgb instead of the game's")
      ->type_name("FILE");
  command->callback([&context, options] {
    try {
      Init(context, *options);
    } catch (const std::runtime_error& error) {
      context.ui.Warn("Init", error.what());
    }
  });
}

}  // namespace vh::cli
