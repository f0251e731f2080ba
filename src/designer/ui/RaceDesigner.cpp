/*
 * Opens the race designer as a modal dialog, on a new race or on a file the user picks, and
 * returns once it has closed. The path picked is kept while the program runs and proposed the next
 * time.
 */
#include "designer/ui/RaceDesigner.h"

#include <string>

#include "designer/ui/MOO2RaceFrm.h"
#include "race/RaceFile.h"

namespace vh::ui {
namespace {

// The main window's open-race dialog keeps the file last chosen in it.
std::string& LastEditedRaceFile() {
  static std::string name(kAnyRaceFile);
  return name;
}

}  // namespace

void DesignNewRace(const DesignerState& state, UserInterface& ui, const EditTechTree& editTree, QWidget* parent) {
  MOO2RaceFrm designer(state, ui, editTree, parent);
  designer.exec();
}

void EditExistingRace(const DesignerState& state, UserInterface& ui, const EditTechTree& editTree, QWidget* parent) {
  const auto path = ui.OpenFile(OpenRaceRequest(LastEditedRaceFile()));
  // A cancelled dialog leaves the remembered path alone.
  if (!path) return;
  LastEditedRaceFile() = *path;
  MOO2RaceFrm designer(state, ui, editTree, parent);
  designer.DisplayRaceFile(*path);
  designer.exec();
}

}  // namespace vh::ui
