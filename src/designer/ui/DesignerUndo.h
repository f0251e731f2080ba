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

class QPushButton;
class QUndoStack;
class QWidget;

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

// The designer's steps, with the buttons and keys that undo and redo them. A
// change is made inside Step, which records it (when it changed anything) as
// one step; steps inside steps are part of the outer one.
class DesignerUndo {
 public:
  using Read = std::function<DesignerView()>;
  // window owns the stack and the keys; read gives what the designer shows, show sets it.
  DesignerUndo(QWidget* window, Read read, DesignerStep::Show show);
  // The stack tells of nothing more once the designer goes.
  ~DesignerUndo();
  DesignerUndo(const DesignerUndo&) = delete;
  DesignerUndo& operator=(const DesignerUndo&) = delete;

  // Gives "&Undo" and "&Redo" their work and tips, and the window the keys:
  // Ctrl+Z, and Ctrl+Shift+Z as well as the platform's own key for redo (Ctrl+Y
  // on Windows). A text box being typed in takes these keys for its own text
  // first. beforeUndo runs as the button is clicked, before the undo.
  void AddControls(QPushButton* undo, QPushButton* redo, std::function<void()> beforeUndo);

  void Step(const QString& what, const std::function<void()>& change);
  // What the designer shows, as opened, is where the undo starts: the steps so far go.
  void StartHere();

 private:
  void Show(const DesignerView& view);

  QWidget* window_;
  QUndoStack* stack_;
  Read read_;
  DesignerStep::Show show_;
  DesignerView shown_;    // what the last step left; the next step starts from it
  int depth_ = 0;         // of the steps inside steps under way
  bool showing_ = false;  // an undo or redo sets the controls; nothing it does is a step
};

}  // namespace vh::ui
