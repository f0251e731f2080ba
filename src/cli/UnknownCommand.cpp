/*
 * Finds the first word that stands where a command belongs but names none, and words a message
 * about it. UnknownCommandMessage walks the arguments down the parser's command tree, stepping
 * over options and their values, and stops at a command that has no subcommands. For an unknown
 * word, Nearest picks a suggestion by EditDistance; without one, the message lists the commands of
 * that level.
 */
#include "cli/UnknownCommand.h"

#include <algorithm>
#include <numeric>

namespace vh::cli {
namespace {

// Words of at most this distance from a command are taken for a typing mistake.
constexpr std::size_t kCloseEnough = 2;

// True when the option of command takes a value from the next argument.
bool TakesNextArgument(const CLI::App& command, const std::string& arg) {
  // "--palette=x.rgb" carries its value within itself, so the next argument is not part of it.
  if (arg.find('=') != std::string::npos) return false;
  const CLI::Option* option = command.get_option_no_throw(arg);
  return option != nullptr && option->get_items_expected_max() > 0;
}

// The filter that accepts everything is needed: without one, CLI11 returns just the subcommands
// that were parsed.
std::vector<const CLI::App*> Commands(const CLI::App& command) {
  return command.get_subcommands([](const CLI::App*) { return true; });
}

const CLI::App* Find(const CLI::App& command, const std::string& name) {
  for (const CLI::App* sub : Commands(command)) {
    if (sub->check_name(name)) return sub;
  }
  return nullptr;
}

std::string Path(const CLI::App& command) {
  return command.get_parent() == nullptr ? command.get_name() : Path(*command.get_parent()) + " " + command.get_name();
}

std::string Nearest(const CLI::App& command, const std::string& word) {
  std::string nearest;
  // Starting at 3 with a strict comparison admits distances 0 to 2. Among equally near commands
  // the first one defined wins, and an empty result means that none was near enough.
  std::size_t best = kCloseEnough + 1;
  for (const CLI::App* sub : Commands(command)) {
    const auto distance = EditDistance(word, sub->get_name());
    if (distance < best) {
      best = distance;
      nearest = sub->get_name();
    }
  }
  return nearest;
}

std::string CommandList(const CLI::App& command) {
  std::string list;
  for (const CLI::App* sub : Commands(command)) {
    if (!list.empty()) list += ", ";
    list += sub->get_name();
  }
  return list;
}

}  // namespace

std::size_t EditDistance(const std::string& from, const std::string& to) {
  // The optimal string alignment distance, row by row.
  std::vector<std::size_t> before(to.size() + 1), previous(to.size() + 1), current(to.size() + 1);
  // Row 0 holds the cost of building each prefix of "to" from nothing. An empty "from" skips the
  // loop, so the result is then the length of "to".
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  for (std::size_t i = 1; i <= from.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t change = from[i - 1] == to[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      // Two swapped neighbours cost 1 instead of two substitutions. For "exprot" and "export", at
      // i = 5 and j = 5, before[3] is 0, so the cell becomes 1, and the equal final "t" keeps it
      // at 1.
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // before must take the old previous row first; the other way round both would hold the current
    // row.
    before = previous;
    previous = current;
  }
  return previous[to.size()];
}

std::string UnknownCommandMessage(const CLI::App& app, const std::vector<std::string>& args) {
  const CLI::App* command = &app;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto& arg = args[i];
    if (arg.starts_with("-")) {
      // Skips the option's value, which would otherwise be looked up as a command.
      if (TakesNextArgument(*command, arg)) ++i;
      continue;
    }
    if (Commands(*command).empty()) break;  // the arguments of a command
    const CLI::App* sub = Find(*command, arg);
    if (sub == nullptr) {
      const auto nearest = Nearest(*command, arg);
      return Path(*command) + ": unknown command '" + arg + "'; " +
             (nearest.empty() ? "the commands are " + CommandList(*command) : "did you mean '" + nearest + "'?");
    }
    command = sub;
  }
  return "";
}

}  // namespace vh::cli
