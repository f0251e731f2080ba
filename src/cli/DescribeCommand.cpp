/*
 * Prints a summary of each race file in the order given, as text or as one JSON array. A file that
 * cannot be read is warned of and skipped; the rest are still printed, and the command ends with a
 * failure.
 */
#include <ostream>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "race/RaceFile.h"
#include "race/RaceSummary.h"

namespace vh::cli {

int DescribeRaceFiles(CliContext& context, const DescribeOptions& options) {
  const bool json = options.json;
  bool allRead = true;
  bool first = true;
  if (json) context.out << "[";
  for (const auto& file : options.files) {
    RaceSummary race;
    try {
      race = SummarizeRace(LoadRaceFile(PathFromUtf8(file)));
    } catch (const RaceFileError& error) {
      context.ui.Warn("Read Race", std::string("Error reading file ") + error.what());
      allRead = false;
      continue;
    }
    // The flag first falls when a race is printed, not when a file is tried, so a skipped file
    // leaves no stray comma. With a bad file and then a good one, the good one still opens the
    // array.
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
  // When no race was printed the brackets close at once, as "[]".
  if (json) context.out << (first ? "]\n" : "\n]\n");
  return StatusOf(allRead);
}

}  // namespace vh::cli
