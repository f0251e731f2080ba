// The designer's undo: each change the player makes (a pick, a name, the
// personality, the objective, the tree, the pictures, Open and Clear) is one
// step holding what the designer showed before and after it, so that a step
// undone gives back the record and the boxes exactly as they were.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <filesystem>
#include <functional>

#include "race/RaceRecord.h"

namespace vh::ui {

// What one step gives back: the record, the folder its picture paths are taken
// from, and the text of the two boxes (which may hold what the record does not,
// such as "RaceName" before a first name is typed).
struct DesignerView {
  RaceRecord race;
  std::filesystem::path raceFolder;
  QString raceNameText;
  QString homeworldText;
  bool operator==(const DesignerView&) const = default;
};

class DesignerStep : public QUndoCommand {
 public:
  using Show = std::function<void(const DesignerView&)>;
  // The step has been made already: the first redo, which QUndoStack::push
  // runs, shows nothing.
  DesignerStep(const QString& what, DesignerView before, DesignerView after, Show show);

  void undo() override;
  void redo() override;

 private:
  DesignerView before_;
  DesignerView after_;
  Show show_;
  bool made_ = true;
};

}  // namespace vh::ui
