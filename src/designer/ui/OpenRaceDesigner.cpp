/*
 * Runs the race designer as a modal dialog on the caller's state, either on a fresh design or on a
 * race file.
 */
#include "designer/ui/OpenRaceDesigner.h"

#include <string>

#include "designer/ui/RaceDesignerWindow.h"
#include "race/RaceFile.h"

namespace vh::ui {
namespace {

// The main window's open-race dialog keeps the file last chosen in it.
std::string& LastEditedRaceFile() {
  static std::string name(kAnyRaceFile);
  return name;
}

}  // namespace

void DesignNewRace(const DesignerContext& state, UserInterface& ui, const EditTechTree& editTree, QWidget* parent) {
  RaceDesignerWindow designer(state, ui, editTree, parent);
  designer.exec();
}

void EditExistingRace(const DesignerContext& state, UserInterface& ui, const EditTechTree& editTree, QWidget* parent) {
  const auto path = ui.OpenFile(OpenRaceRequest(LastEditedRaceFile()));
  if (!path) return;
  EditRaceFile(state, ui, editTree, parent, *path);
}

void EditRaceFile(const DesignerContext& state, UserInterface& ui, const EditTechTree& editTree, QWidget* parent,
                  const std::string& path) {
  // Set before the file is read, so a file that cannot be read is proposed again as well.
  LastEditedRaceFile() = path;
  RaceDesignerWindow designer(state, ui, editTree, parent);
  // The constructor has just cleared the race, so the file is read after it, and before exec
  // starts the dialog's loop.
  designer.DisplayRaceFile(path);
  designer.exec();
}

}  // namespace vh::ui
