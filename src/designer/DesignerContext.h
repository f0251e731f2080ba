// What the race designer works on, borrowed: the application keeps these for
// the whole run, and the designer and its dialogs hold references to them while
// they are open.
#pragma once

#include <filesystem>

#include "base/Workspace.h"
#include "lbx/Palette.h"
#include "race/RaceRecord.h"
#include "techtree/TechTreeBlock.h"

namespace vh {

struct DesignerContext {
  const Workspace& ws;                // where race files and the default pictures are
  RaceRecord& race;                   // the designer's record; outlives the designer window
  std::filesystem::path& raceFolder;  // the folder of its race file, from which picture paths are taken
  const TechTreeBlock& defaultTree;   // copied into a race that takes the default tree
  TechTreeBlock& editorTree;          // the tree editor's record
  const GamePalette& palette;         // the previews' colours
};

}  // namespace vh
