#include <memory>
#include <ostream>
#include <string>

#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "game/SavedGame.h"
#include "shell/MainWindowCommands.h"
#include "shell/StartUpSteps.h"
#include "techtree/DefaultTechTree.h"

namespace vh::cli {
namespace {

// {"saved_game": ..., "modified": true, "players": [{"player": 1, "race": "Alkari", "slot": 1, "kept_its_own":
// false}]}; slot is null for a player who got only the default tree.
std::string ApplyJson(const std::string& save, const std::optional<SavedGameUpdate>& update) {
  std::string json =
      "{\"saved_game\": " + JsonString(save) + ", \"modified\": " + (update ? "true" : "false") + ", \"players\": [";
  if (update) {
    for (const auto& p : update->players) {
      if (&p != &update->players.front()) json += ", ";
      json += "{\"player\": " + std::to_string(p.player + 1) + ", \"race\": " + JsonString(p.raceName) +
              ", \"slot\": " + (p.slot ? std::to_string(*p.slot + 1) : "null") +
              ", \"kept_its_own\": " + (p.keptItsOwn ? "true" : "false") + "}";
    }
  }
  return json + "]}\n";
}

}  // namespace

int ApplyToSave(CliContext& context, const ApplyOptions& options) {
  auto session = OpenInstalledSession(context, "Apply");
  if (!session) return kFailureStatus;
  if (options.normalize) session->normalize = 1;
  if (options.noNormalize) session->normalize = 0;
  const auto defaultTree = LoadDefaultTechTree(session->ws);
  session->defaultTree = defaultTree.tree;
  const bool loaded = LoadAllRaces(*session);
  const auto save = PathToUtf8(ArgumentPath(options.save));
  const auto update = ApplyToSavedGame(session->ws, save, session->races, session->defaultTree, session->normalize);
  if (options.json) context.out << ApplyJson(save, update);
  // No player of a slot's race is warned of as a failure is: the slots were meant for another game.
  return StatusOf(defaultTree.fromFile && loaded && update && update->AnyRaceMatched());
}

}  // namespace vh::cli
