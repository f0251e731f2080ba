#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Files.h"
#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/DataPieces.h"
#include "game/GameDirectory.h"
#include "game/InstallSearch.h"
#include "game/RaceExtraction.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {
namespace {

struct InitOptions {
  std::string game;
  std::string cd;
  std::string palette;
};

// The first-run and preparation steps of the start-up, answered from the options.
void Init(CliContext& context, const InitOptions& options) {
  auto session = MakeSession(context);
  const auto gameDir = options.game.empty() ? DefaultGameDirectory() : PathToUtf8(ArgumentPath(options.game));
  try {
    RunFirstRun(*session, gameDir);
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Extract Races", std::string("Error extracting races: ") + error.what());
    return;
  }
  ReadGameSettings(*session);
  try {
    PrepareGameDirectory(*session, options.cd.empty()
                                       ? std::nullopt
                                       : std::optional(WithTrailingSeparator(PathToUtf8(ArgumentPath(options.cd)))));
  } catch (const ProgramEnd&) {
    return;  // the missing files were reported
  }
  try {
    if (!options.palette.empty()) InstallPaletteFile(session->ws, ArgumentPath(options.palette));
    MakeDataPieces(*session);
    LoadGamePalette(*session);
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Init", error.what());
    return;
  }
  session->ws.ui.Status(std::string(kExtractingPicturesStatus));
  ExtractRacePictures(session->ws, session->gameDir);
}

}  // namespace

void AddInitCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "init", "Set up for a game directory: extract its races and pictures, back up its files, make the data pieces");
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
