#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "race/RaceFile.h"
#include "race/RaceSummary.h"

namespace vh::cli {
namespace {

void Describe(CliContext& context, const std::vector<std::string>& files, bool json) {
  bool first = true;
  if (json) context.out << "[";
  for (const auto& file : files) {
    RaceSummary race;
    try {
      race = SummarizeRace(LoadRaceFile(PathFromUtf8(file)));
    } catch (const RaceFileError& error) {
      context.ui.Warn("Read Race", std::string("Error reading file ") + error.what());
      continue;
    }
    if (json) {
      context.out << (first ? "\n" : ",\n") << "  {\"file\": " << JsonString(file)
                  << ", \"name\": " << JsonString(race.name) << ", \"homeworld\": " << JsonString(race.homeworld)
                  << ", \"summary\": " << JsonString(race.summary) << ", \"cost\": " << race.cost
                  << ", \"score\": " << race.score << "}";
    } else {
      context.out << file << "\n  " << race.name << " (homeworld " << race.homeworld << ")\n  " << race.summary
                  << "\n  cost " << race.cost << ", score " << race.score << "%\n";
    }
    first = false;
  }
  if (json) context.out << (first ? "]\n" : "\n]\n");
}

}  // namespace

void AddDescribeCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("describe", "Describe race files: name, homeworld, picks, cost and score");
  struct Options {
    std::vector<std::string> files;
    bool json = false;
  };
  auto options = std::make_shared<Options>();
  command->add_option("FILE", options->files, "Race files (.rac) of any layout; they are only read")->required();
  command->add_flag("--json", options->json, "One JSON array of objects");
  command->callback([&context, options] { Describe(context, options->files, options->json); });
}

}  // namespace vh::cli
