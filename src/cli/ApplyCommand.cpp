#include <memory>
#include <string>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "game/SavedGame.h"
#include "shell/MainWindowCommands.h"
#include "shell/StartUpSteps.h"
#include "techtree/DefaultTechTree.h"

namespace vh::cli {

void AddApplyCommand(CLI::App& app, CliContext& context) {
  auto* command =
      app.add_subcommand("apply",
                         "Give the players of a saved game whose race is a slot's that race's personality, objective, "
                         "tree and, with normalization on, its picks (\"Apply...\")");
  struct Options {
    std::string save;
    bool normalize = false;
    bool noNormalize = false;
  };
  auto options = std::make_shared<Options>();
  command->add_option("SAVE", options->save, "The saved game (.gam), changed in place")->required();
  auto* on = command->add_flag("--normalize", options->normalize, "Write the picks too, whatever the setting says");
  auto* off = command->add_flag("--no-normalize", options->noNormalize, "Leave the picks, whatever the setting says");
  on->excludes(off);
  command->callback([&context, options] {
    auto session = OpenInstalledSession(context, "Apply");
    if (!session) return;
    if (options->normalize) session->normalize = 1;
    if (options->noNormalize) session->normalize = 0;
    session->defaultTree = LoadDefaultTechTree(session->ws);
    LoadAllRaces(*session);
    ApplyToSavedGame(session->ws, PathToUtf8(ArgumentPath(options->save)), session->races, session->defaultTree,
                     session->normalize);
  });
}

}  // namespace vh::cli
