/*
 * Prints a tech tree's comment and then the entries that are on the tree and off it. The tree
 * comes from the named file or, without a name, from the session's data folder; TechTreeEditor
 * splits it into the two lists. A FileError ends the command before anything is printed.
 */
#include <ostream>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/TechTreeEditor.h"

namespace vh::cli {
namespace {

void PrintList(std::ostream& out, const char* caption, const std::vector<TechListEntry>& entries) {
  out << caption << " (" << entries.size() << "):\n";
  for (const auto& entry : entries) out << "  " << entry.name() << "\n";
}

}  // namespace

// The file given, only read; without one "default.tec" of the data directory, read
// or created as the desktop application's start-up does.
int PrintTechTree(CliContext& context, const std::string& file) {
  LoadedTechTree loaded;
  try {
    loaded = file.empty() ? LoadDefaultTechTree(MakeSession(context)->ws)
                          : LoadedTechTree{ReadTechTreeFile(PathFromUtf8(file))};
  } catch (const FileError& e) {
    context.ui.Warn("Read Tech Tree", std::string("Error reading file ") + e.what());
    return kFailureStatus;
  }
  const TechTreeEditor lists(loaded.tree);
  context.out << "Comment: " << PaddedTextToString(loaded.tree.Comment) << "\n";
  PrintList(context.out, "On the tree", lists.OnList());
  PrintList(context.out, "Off the tree", lists.OffList());
  // The lists are printed whatever fromFile says; it decides the status alone.
  return StatusOf(loaded.fromFile);
}

}  // namespace vh::cli
