#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/Ansi.h"
#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "shell/RaceLibrary.h"

namespace vh::cli {
namespace {

// Text for the terminal: control characters (a line break, a tab between the
// columns, the escape that starts a terminal's commands, their 8-bit forms) and
// bytes that are no UTF-8 are written as escapes, so that a file name shows as
// one field and changes nothing on the screen.
std::string TerminalText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto start = i;
    const auto c = NextCodePoint(utf8, i);
    char escaped[12];
    if (!c) {
      i = start + 1;
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(utf8[start]));
    } else if (*c == '\n' || *c == '\r' || *c == '\t') {
      std::snprintf(escaped, sizeof escaped, "\\%c", *c == '\n' ? 'n' : *c == '\r' ? 'r' : 't');
    } else if (*c < 0x20 || *c == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(*c));
    } else if (*c >= 0x80 && *c <= 0x9F) {
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(*c));
    } else {
      out += utf8.substr(start, i - start);
      continue;
    }
    out += escaped;
  }
  return out;
}

std::string PortraitText(const LibraryRace& race) { return race.portrait ? PathToUtf8(*race.portrait) : ""; }

// The separator goes before each object, with a comma from the second one on, so that no comma
// trails the last. With nothing to show the output is "[]" on one line.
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
    out << TerminalText(PortraitText(race)) << '\t' << TerminalText(race.name) << '\t' << TerminalText(race.homeworld)
        << '\t' << TerminalText(race.summary) << '\t' << race.score << "%\t" << TerminalText(race.personality) << '\t'
        << TerminalText(race.objective) << '\t' << TerminalText(PathToUtf8(race.file.filename())) << '\t'
        << TerminalText(PathToUtf8(race.folder())) << '\n';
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
