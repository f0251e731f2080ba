#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/TechTreeEditor.h"

namespace vh::cli {
namespace {

void PrintList(std::ostream& out, const char* caption, const std::vector<TechListEntry>& entries) {
  out << caption << " (" << entries.size() << "):\n";
  for (const auto& entry : entries) out << "  " << entry.name() << "\n";
}

// The file given, only read; without one "default.tec" of the data directory, read
// or created as the desktop application's start-up does.
void PrintTree(CliContext& context, const std::string& file) {
  TechTreeBlock tree;
  try {
    tree = file.empty() ? LoadDefaultTechTree(MakeSession(context)->ws) : ReadTechTreeFile(PathFromUtf8(file));
  } catch (const FileError& e) {
    context.ui.Warn("Read Tech Tree", std::string("Error reading file ") + e.what());
    return;
  } catch (const std::runtime_error& e) {
    context.ui.Warn("Read Tech Tree", e.what());
    return;
  }
  const TechTreeEditor lists(tree);
  context.out << "Comment: " << PaddedTextToString(tree.Comment) << "\n";
  PrintList(context.out, "On the tree", lists.OnList());
  PrintList(context.out, "Off the tree", lists.OffList());
}

}  // namespace

void AddTreeCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("tree", "Print a technology tree: its comment, the technologies on it and off it");
  auto file = std::make_shared<std::string>();
  command->add_option("FILE", *file,
                      "A tree file, only read (default: \"default.tec\" of the data directory, made when missing)");
  command->callback([&context, file] { PrintTree(context, *file); });
}

}  // namespace vh::cli
