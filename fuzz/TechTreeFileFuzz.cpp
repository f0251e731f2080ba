// "default.tec": reading it, loading it at start-up (a short file is reported and
// left alone), saving it back, and the tree editor over what was read.
#include "FuzzSupport.h"
#include "base/FileError.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/TechTreeEditor.h"

namespace vh {
namespace {

using namespace fuzz;

void CheckEditor(const TechTreeBlock& tree) {
  TechTreeEditor editor(tree);
  for (const auto& entry : editor.OnList()) VH_FUZZ_CHECK(tree.Status[entry.tech] == kTechOnTree);
  for (const auto& entry : editor.OffList()) VH_FUZZ_CHECK(tree.Status[entry.tech] == kTechOffTree);
  // OK without a change gives the tree back; moving everything on changes only the listed statuses.
  VH_FUZZ_CHECK(editor.OkCmd() == tree);
  for (std::size_t row = 0; row < editor.OffList().size(); ++row) editor.Select(TechList::Off, row);
  QuietUserInterface ui;
  editor.AddCmd(ui);
  const auto edited = editor.OkCmd();
  VH_FUZZ_CHECK(edited.Comment == tree.Comment && edited.Status[kTechCount] == tree.Status[kTechCount]);
  for (std::size_t t = 0; t < kTechCount; ++t) {
    const bool listed = tree.Status[t] == kTechOnTree || tree.Status[t] == kTechOffTree;
    VH_FUZZ_CHECK(edited.Status[t] == (listed ? kTechOnTree : tree.Status[t]));
  }
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vh;
  const auto file = fuzz::Input(data, size);
  const auto path = fuzz::WriteScratch(kDefaultTreeFile, file);
  std::optional<TechTreeBlock> tree;
  try {
    tree = ReadTechTreeFile(path);
  } catch (const FileError&) {
  }
  VH_FUZZ_CHECK(tree.has_value() == (size >= kTechTreeSize));
  if (tree) {
    VH_FUZZ_CHECK(SameBytes(EncodeTechTree(*tree), file.first(kTechTreeSize)));
    CheckEditor(*tree);
  }

  fuzz::QuietUserInterface ui;
  const Workspace ws{ui, fuzz::ScratchDir(), fuzz::ScratchDir()};
  const auto [loaded, fromFile] = LoadDefaultTechTree(ws);
  VH_FUZZ_CHECK(fuzz::ReadScratch(path) == Bytes(file.begin(), file.end()));
  VH_FUZZ_CHECK(fromFile == tree.has_value());
  if (tree) {
    VH_FUZZ_CHECK(loaded == *tree && ui.messages.empty());
  } else {
    VH_FUZZ_CHECK(loaded == MakeDefaultTechTree() && ui.WarnedOnce("Load Tech Tree"));
  }
  // Saved, the file is the tree's 293 bytes and reads back as the same tree.
  ui.messages.clear();
  SaveDefaultTechTree(ws, loaded);
  VH_FUZZ_CHECK(ui.messages.empty() && fuzz::ReadScratch(path) == EncodeTechTree(loaded));
  return 0;
}
