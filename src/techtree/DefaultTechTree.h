// The default technology tree: the file "default.tec" (one tree, 293 bytes) in
// the working directory, read or created at start-up and rewritten after each
// "Modify &Tree...". A file that cannot be read or written is reported, and the
// program goes on with the tree it has in memory.
// Format: docs/formats/tech-tree.md
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "base/Workspace.h"
#include "techtree/TechTreeBlock.h"

namespace vh {

inline constexpr std::string_view kDefaultTreeFile = "default.tec";

// The tree of a first start: comment "Default Tech Tree"; "No Tech" (0) and the
// eight Hyper- technologies (204 to 211) fixed, 1 to 203 on the tree; byte 212 zero.
TechTreeBlock MakeDefaultTechTree();

// A tree from the first 293 bytes of a file. Throws FileError, naming the file, when
// it cannot be read or is shorter.
TechTreeBlock ReadTechTreeFile(const std::filesystem::path& path);

// The default tree as LoadDefaultTechTree found it.
struct LoadedTechTree {
  TechTreeBlock tree;
  bool fromFile = true;  // false: "default.tec" could not be read, and the tree of a first start is used
};

// The tree of "default.tec". When there is no such file, the tree of a first start,
// which is then written there. A file that cannot be read or is too short is reported
// ("Load Tech Tree"), left as it is, and the tree of a first start is used.
[[nodiscard]] LoadedTechTree LoadDefaultTechTree(const Workspace& ws);

// Replaces "default.tec" with the tree (through a temporary file); a failure is
// reported ("Save Tech Tree").
void SaveDefaultTechTree(const Workspace& ws, const TechTreeBlock& tree);

// Shows the tree editor on editorTree and returns when it has closed: after OK
// editorTree holds the edit, after Cancel it is unchanged.
using EditTechTree = std::function<void(TechTreeBlock& editorTree)>;

// "Modify &Tree...": the default tree is copied to the editor's tree, edited, copied
// back and saved to "default.tec" (after Cancel too, unchanged).
void ModifyDefaultTree(const Workspace& ws, TechTreeBlock& defaultTree, const EditTechTree& edit);

}  // namespace vh
