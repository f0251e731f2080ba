// The main window's two ways into the race designer. Each returns when the
// designer has closed; the caller then reloads the thirteen slots from their
// race files (LoadAllRaces), since the designer may have rewritten one of them.
#pragma once

#include <string>

#include "designer/DesignerContext.h"
#include "techtree/DefaultTechTree.h"

class QWidget;

namespace vh::ui {

// "Design a &New Race...": the designer on state.race, its picks and tree
// choice reset, its names and pictures those of the race last designed.
// editTree shows the technology tree editor for "Custom Tree...".
void DesignNewRace(const DesignerContext& state, UserInterface& ui, const EditTechTree& editTree, QWidget* parent);

// "&Edit an Existing Race...": asks for a race file ("Open Race"; the dialog proposes
// the file last chosen in it) and shows it in the designer. Cancelling the dialog
// ends the command silently; a file that cannot be read is reported and the designer
// is shown all the same.
void EditExistingRace(const DesignerContext& state, UserInterface& ui, const EditTechTree& editTree, QWidget* parent);

// The designer on the race file at path (the race library's "Edit"), as after
// choosing it in "&Edit an Existing Race...".
void EditRaceFile(const DesignerContext& state, UserInterface& ui, const EditTechTree& editTree, QWidget* parent,
                  const std::string& path);

}  // namespace vh::ui
