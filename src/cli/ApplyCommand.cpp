#include <memory>
#include <string>

#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "game/SavedGame.h"
#include "shell/MainWindowCommands.h"
#include "shell/StartUpSteps.h"
#include "techtree/DefaultTechTree.h"

namespace vh::cli {

int ApplyToSave(CliContext& context, const ApplyOptions& options) {
  auto session = OpenInstalledSession(context, "Apply");
  if (!session) return kFailureStatus;
  if (options.normalize) session->normalize = 1;
  if (options.noNormalize) session->normalize = 0;
  const auto defaultTree = LoadDefaultTechTree(session->ws);
  session->defaultTree = defaultTree.tree;
  const bool loaded = LoadAllRaces(*session);
  const bool applied = ApplyToSavedGame(session->ws, PathToUtf8(ArgumentPath(options.save)), session->races,
                                        session->defaultTree, session->normalize);
  return StatusOf(defaultTree.fromFile && loaded && applied);
}

}  // namespace vh::cli
