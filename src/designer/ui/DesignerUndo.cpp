/*
 * Records the designer's changes on a QUndoStack and plays them back. Step runs a change, reads
 * the designer afresh through read_ and pushes a DesignerStep when that view differs from shown_,
 * the view last recorded. Undo and redo go the other way: the stack calls the DesignerStep, which
 * hands one of its two views to Show, and Show sets the controls and moves shown_ along.
 */
#include "designer/ui/DesignerUndo.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <QUndoStack>
#include <QWidget>
#include <utility>

namespace vh::ui {

DesignerStep::DesignerStep(const QString& what, DesignerView before, DesignerView after, Show show)
    : QUndoCommand(what), before_(std::move(before)), after_(std::move(after)), show_(std::move(show)) {}

void DesignerStep::undo() { show_(before_); }

void DesignerStep::redo() {
  if (std::exchange(made_, false)) return;
  show_(after_);
}

DesignerUndo::DesignerUndo(QWidget* window, Read read, DesignerStep::Show show)
    : window_(window), stack_(new QUndoStack(window)), read_(std::move(read)), show_(std::move(show)) {}

// The window owns the stack, which therefore outlives this object and signals once more when it
// empties itself on deletion.
DesignerUndo::~DesignerUndo() { stack_->disconnect(); }

void DesignerUndo::AddControls(QPushButton* undo, QPushButton* redo, std::function<void()> beforeUndo) {
  undo->setEnabled(false);
  redo->setEnabled(false);
  QObject::connect(stack_, &QUndoStack::canUndoChanged, undo, &QPushButton::setEnabled);
  QObject::connect(stack_, &QUndoStack::canRedoChanged, redo, &QPushButton::setEnabled);
  QObject::connect(stack_, &QUndoStack::undoTextChanged, undo, [undo](const QString& what) {
    undo->setToolTip(what.isEmpty() ? QString() : "Undo " + what + " (Ctrl+Z)");
  });
  QObject::connect(stack_, &QUndoStack::redoTextChanged, redo, [redo](const QString& what) {
    redo->setToolTip(what.isEmpty() ? QString() : "Redo " + what + " (Ctrl+Shift+Z)");
  });
  // Text that beforeUndo stores is pushed as a step of its own, and is then the step this undo
  // takes back.
  QObject::connect(undo, &QPushButton::clicked, stack_, [this, beforeUndo = std::move(beforeUndo)] {
    beforeUndo();
    stack_->undo();
  });
  QObject::connect(redo, &QPushButton::clicked, stack_, &QUndoStack::redo);

  auto* undoAction = new QAction(window_);
  undoAction->setObjectName("UndoAction");
  undoAction->setShortcuts(QKeySequence::Undo);
  QObject::connect(undoAction, &QAction::triggered, stack_, &QUndoStack::undo);
  auto* redoAction = new QAction(window_);
  redoAction->setObjectName("RedoAction");
  auto redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  const QKeySequence shiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  if (!redoKeys.contains(shiftZ)) redoKeys.prepend(shiftZ);
  redoAction->setShortcuts(redoKeys);
  QObject::connect(redoAction, &QAction::triggered, stack_, &QUndoStack::redo);
  window_->addAction(undoAction);
  window_->addAction(redoAction);
}

// Only the outermost call records: a name stored inside a "Tech Tree" step finds depth_ back at 1,
// not 0, and returns, so the outer step takes in both changes.
void DesignerUndo::Step(const QString& what, const std::function<void()>& change) {
  ++depth_;
  change();
  --depth_;
  if (depth_ > 0 || showing_) return;
  auto now = read_();
  if (now == shown_) return;
  stack_->push(new DesignerStep(what, shown_, now, [this](const DesignerView& view) { Show(view); }));
  shown_ = std::move(now);
}

void DesignerUndo::StartHere() {
  stack_->clear();
  shown_ = read_();
}

void DesignerUndo::Show(const DesignerView& view) {
  showing_ = true;
  show_(view);
  // Without this the next Step would compare with the view from before the undo and record the
  // undo itself as a change.
  shown_ = view;
  showing_ = false;
}

}  // namespace vh::ui
