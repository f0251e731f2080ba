/*
 * Turns the parser's commands into plain CommandDoc records for the documentation writers.
 * Describe walks the tree depth first, putting a command's record into the shared list before
 * those of its subcommands. DescribeOption fills in one argument or option, and CompletionFor
 * decides from its name and type text what a shell can offer for it.
 */
#include "cli/docs/CommandTree.h"

#include <regex>

namespace vh::cli {
namespace {

// The values a shell offers, from the value's name and its validator: "DIR" is a
// directory, an integer range of a few values ("INT in [1 - 13]") its numbers, "N"
// a number of any other range, everything else a file.
Completion CompletionFor(const std::string& valueName, const std::string& typeName) {
  static const std::regex range(R"(in \[(-?[0-9]+) - (-?[0-9]+)\])");
  constexpr int kMostNumbers = 20;
  std::smatch match;
  if (std::regex_search(typeName, match, range)) {
    const int first = std::stoi(match[1]);
    const int last = std::stoi(match[2]);
    // The range 1 to 13 has a difference of 12 and is offered as numbers. 1 to 20 is the longest
    // such range starting at 1; 1 to 21 reaches the limit of 20 and offers nothing.
    if (last - first < kMostNumbers) return {Completion::Kind::Numbers, first, last};
    return {Completion::Kind::Nothing};
  }
  // These names are looked at only after the range test, so an argument called "N" with a short
  // range still gets its numbers.
  if (valueName == "DIR") return {Completion::Kind::Directory};
  if (valueName == "N") return {Completion::Kind::Nothing};
  return {Completion::Kind::File};
}

ArgumentDoc DescribeOption(const CLI::Option& option) {
  ArgumentDoc doc;
  const auto typeName = option.get_type_name();
  doc.description = option.get_description();
  doc.required = option.get_required();
  if (option.get_positional()) {
    doc.name = option.get_name(true);
    doc.repeats = option.get_items_expected_max() > 1;
    doc.completion = CompletionFor(doc.name, typeName);
  } else {
    // at(0) throws for an option that has only a short name, so each option described here needs a
    // long one. The same holds for the excluded options below.
    doc.name = "--" + option.get_lnames().at(0);
    if (option.get_items_expected_max() > 0) {
      // CLI11 appends a validator's description to the type name after a colon, and the cut leaves
      // just the value's name. CompletionFor still gets the full text, since the range stands in
      // the part cut off.
      doc.valueName = typeName.substr(0, typeName.find(':'));
      doc.completion = CompletionFor(doc.valueName, typeName);
    } else {
      doc.completion = {Completion::Kind::Nothing};
    }
  }
  for (const auto* other : option.get_excludes()) doc.excludes.push_back("--" + other->get_lnames().at(0));
  return doc;
}

void Describe(const CLI::App& app, std::vector<std::string> path, std::vector<CommandDoc>& docs) {
  CommandDoc doc;
  doc.path = path;
  doc.description = app.get_description();
  for (const auto* option : app.get_options()) {
    if (option == app.get_help_ptr()) continue;
    auto& list = option->get_positional() ? doc.arguments : doc.options;
    list.push_back(DescribeOption(*option));
  }
  // An empty filter makes CLI11 return every subcommand, whereas the call without a filter returns
  // only the parsed ones.
  const auto subcommands = app.get_subcommands(std::function<bool(const CLI::App*)>{});
  for (const auto* subcommand : subcommands) doc.subcommands.push_back(subcommand->get_name());
  // Pushed before the recursion so that a group precedes its own commands. doc is moved from here,
  // so it must be complete by now.
  docs.push_back(std::move(doc));
  for (const auto* subcommand : subcommands) {
    auto subpath = path;
    subpath.push_back(subcommand->get_name());
    Describe(*subcommand, subpath, docs);
  }
}

}  // namespace

std::vector<CommandDoc> DescribeCommandTree(const CLI::App& app) {
  std::vector<CommandDoc> docs;
  Describe(app, {}, docs);
  return docs;
}

std::string CommandName(const std::vector<std::string>& path) {
  // The root has an empty path, which yields plain "vh"; the name is fixed here and not read from
  // the parser.
  std::string name = "vh";
  for (const auto& word : path) name += " " + word;
  return name;
}

}  // namespace vh::cli
