/*
 * Builds, reads and stores the default technology tree of the working directory. Loading takes the
 * file when there is one and otherwise builds the tree in memory and writes it out; editing ends
 * in the same save. Loading and saving turn a FileError into a warning, while ReadTechTreeFile
 * passes it to its caller.
 */
#include "techtree/DefaultTechTree.h"

#include <stdexcept>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "techtree/TechNames.h"

namespace vh {
namespace {

// Tree files are 293 bytes; anything far larger is not one.
constexpr std::uintmax_t kMaxTreeFileSize = 1u << 20;

constexpr std::string_view kFixedTechs[] = {"No Tech",         "Hyper-Biology",      "Hyper-Power",
                                            "Hyper-Physics",   "Hyper-Construction", "Hyper-Fields",
                                            "Hyper-Chemistry", "Hyper-Computers",    "Hyper-Sociology"};

bool IsFixedTech(std::string_view name) {
  for (const auto fixed : kFixedTechs) {
    if (fixed == name) return true;
  }
  return false;
}

}  // namespace

TechTreeBlock MakeDefaultTechTree() {
  TechTreeBlock tree;
  if (!SetPaddedText(tree.Comment, "Default Tech Tree")) throw std::logic_error("the default tree's comment");
  // The exact name decides, so a respelling in TechNames alone would turn a fixed technology into
  // one the editor lists.
  for (std::size_t t = 0; t < kTechCount; ++t) tree.Status[t] = IsFixedTech(TechNames[t]) ? kTechFixed : kTechOnTree;
  tree.Status[kTechCount] = kUnusedStatus;
  return tree;
}

TechTreeBlock ReadTechTreeFile(const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path, kMaxTreeFileSize);
  // Only a shorter file is refused: 292 bytes throw, while of 300 the last 7 are ignored.
  if (bytes.size() < kTechTreeSize) {
    throw FileError(path, "is " + std::to_string(bytes.size()) + " bytes long, shorter than the " +
                              std::to_string(kTechTreeSize) + " bytes of a technology tree");
  }
  return GetTechTree(bytes, 0);
}

LoadedTechTree LoadDefaultTechTree(const Workspace& ws) {
  const auto path = ws.Resolve(kDefaultTreeFile);
  if (IsRegularFile(path)) {
    try {
      return {ReadTechTreeFile(path)};
    } catch (const FileError& e) {
      ws.ui.Warn("Load Tech Tree", std::string("Error reading file ") + e.what() +
                                       ".  The built-in default tree is used; the file is left as it is.");
      return {MakeDefaultTechTree(), false};
    }
  }
  const auto tree = MakeDefaultTechTree();
  SaveDefaultTechTree(ws, tree);
  // fromFile stays true here, even when the save has just failed and been reported.
  return {tree};
}

// Takes no lock itself; the start-up and ModifyDefaultTree hold ws.Writing() around the call.
void SaveDefaultTechTree(const Workspace& ws, const TechTreeBlock& tree) {
  const auto path = ws.Resolve(kDefaultTreeFile);
  try {
    WriteFileAtomic(path, EncodeTechTree(tree));
  } catch (const FileError& e) {
    ws.ui.Warn("Save Tech Tree",
               std::string("Error saving file ") + e.what() + ".  The tree is kept in memory until the program ends.");
  }
}

void ModifyDefaultTree(const Workspace& ws, TechTreeBlock& defaultTree, const EditTechTree& edit) {
  // Should edit throw, defaultTree and the file stay as they were, because the copy back comes
  // after it.
  TechTreeBlock editorTree = defaultTree;
  edit(editorTree);
  defaultTree = editorTree;
  const auto writing = ws.Writing();  // only once the editor has closed
  SaveDefaultTechTree(ws, defaultTree);
}

}  // namespace vh
