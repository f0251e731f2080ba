// The program-wide state of one run: where the program works, its settings,
// the game directory and normalization flag, the race table, the designer's
// race, the trees and the palettes. The desktop application and vh each hold
// one; core procedures take the parts they need.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Workspace.h"
#include "designer/DesignerContext.h"
#include "lbx/PictureFiles.h"
#include "race/RaceTable.h"
#include "shell/Settings.h"
#include "techtree/TechTreeBlock.h"

namespace vh {

// Which race file a slot was last read from, and when that file had last changed.
struct SlotSource {
  std::string fileName;
  std::filesystem::file_time_type modified{};
  bool operator==(const SlotSource&) const = default;
};

struct Session {
  Session(UserInterface& ui, const std::filesystem::path& dataDir, const std::filesystem::path& settingsPath)
      : ws{ui, dataDir, dataDir}, settings(settingsPath) {}

  Workspace ws;                   // the data folder is also the working directory
  Settings settings;              // "MOO2VxHl.ini"
  std::filesystem::path gameDir;  // stored under GameDir by UseGameDirectory
  std::int16_t normalize = 1;
  RaceTable races{};                                     // the thirteen slots, all zeros at start
  RaceFolders raceFolders{};                             // the folders of the slots' race files
  std::array<SlotSource, kSlotCount> slotSources{};      // what each slot was last read from
  RaceRecord designerRace{};                             // the race designer's record; outlives the designer window
  std::filesystem::path designerFolder = ws.workingDir;  // the folder of the designer's race file
  TechTreeBlock defaultTree{};
  TechTreeBlock editorTree{};
  Palettes palettes{};                    // loaded once at start-up
  std::filesystem::path savedGameFolder;  // where SDialog last found a saved game; empty before the first

  // What the race designer borrows while it is open.
  DesignerContext Designer() { return {ws, designerRace, designerFolder, defaultTree, editorTree, palettes.game}; }
};

}  // namespace vh
