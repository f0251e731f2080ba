#include <ostream>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "shell/RaceLibrary.h"

namespace vh::cli {
namespace {

std::string PortraitText(const LibraryRace& race) { return race.portrait ? PathToUtf8(*race.portrait) : ""; }

void PrintJson(std::ostream& out, const std::vector<LibraryRace>& races, const std::vector<std::size_t>& shown) {
  out << "[";
  for (std::size_t n = 0; n < shown.size(); ++n) {
    const auto& race = races[shown[n]];
    out << (n == 0 ? "\n" : ",\n") << "  {\"portrait\": " << (race.portrait ? JsonString(PortraitText(race)) : "null")
        << ", \"name\": " << JsonString(race.name) << ", \"homeworld\": " << JsonString(race.homeworld)
        << ", \"summary\": " << JsonString(race.summary) << ", \"cost\": " << race.cost << ", \"score\": " << race.score
        << ", \"personality\": " << JsonString(race.personality) << ", \"objective\": " << JsonString(race.objective)
        << ", \"file\": " << JsonString(PathToUtf8(race.file))
        << ", \"folder\": " << JsonString(PathToUtf8(race.folder())) << "}";
  }
  out << (shown.empty() ? "]\n" : "\n]\n");
}

// One line per race, its fields separated by tabs in the library window's column order.
void PrintTable(std::ostream& out, const std::vector<LibraryRace>& races, const std::vector<std::size_t>& shown) {
  out << "portrait\tname\thomeworld\tsummary\tscore\tpersonality\tobjective\tfile\tfolder\n";
  for (const auto i : shown) {
    const auto& race = races[i];
    out << PortraitText(race) << '\t' << race.name << '\t' << race.homeworld << '\t' << race.summary << '\t'
        << race.score << "%\t" << race.personality << '\t' << race.objective << '\t' << PathToUtf8(race.file.filename())
        << '\t' << PathToUtf8(race.folder()) << '\n';
  }
}

}  // namespace

int ListRaceLibrary(CliContext& context, const RacesOptions& options) {
  std::vector<LibraryRace> races;
  bool allRead = true;
  // The settings tell which race file each slot has (its default picture) and the library's folders.
  const auto session = MakeSession(context);
  auto sources = LibrarySourcesOf(session->ws, session->settings);
  if (!options.folders.empty()) {
    sources.folders.clear();
    for (const auto& folder : options.folders) sources.folders.push_back(ArgumentPath(folder));
  }
  ScanRaceLibrary(sources, [&](LibraryItem item) {
    if (auto* race = std::get_if<LibraryRace>(&item)) {
      races.push_back(std::move(*race));
    } else {
      context.ui.Warn("Race Library", std::get<UnreadableRaceFile>(item).reason);
      allRead = false;
    }
  });
  const auto shown = VisibleRaces(races, options.filter, *LibraryColumnOfKey(options.sort), options.descending);
  if (options.json) {
    PrintJson(context.out, races, shown);
  } else {
    PrintTable(context.out, races, shown);
  }
  return StatusOf(allRead);
}

}  // namespace vh::cli
