// The technology tree editor "Technology Tree Editor": two sorted lists, the
// technologies on the tree and those off it, buttons that move the selected
// entries between them, and the tree's comment. The window only shows a
// TechTreeEditor and passes the clicks on to it.
#pragma once

#include <QDialog>

#include "base/ui/QtUserInterface.h"
#include "techtree/TechTreeBlock.h"
#include "techtree/TechTreeEditor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vh {
class UserInterface;
}

namespace vh::ui {

class TechTreeEditorWindow : public QDialog {
  Q_OBJECT

 public:
  // Edits editorTree: OK writes the edit into it, Cancel (or Esc) leaves it as it was.
  TechTreeEditorWindow(QWidget* parent, UserInterface& ui, TechTreeBlock& editorTree);

 private:
  void Move(TechList from);
  void Ok();
  // Hands the lists' selections to the model, and shows the model's lists.
  void TakeSelection();
  void ShowLists();

  UserInterface& ui_;
  DialogOwner dialogOwner_{ui_, this};
  TechTreeBlock& editorTree_;
  TechTreeEditor editor_;
  QListWidget* onList_;
  QListWidget* offList_;
  QPushButton* addCmd_;
  QPushButton* removeCmd_;
  QLineEdit* commentInput_;
  QPushButton* okCmd_;
  QPushButton* cancelCmd_;
};

// Shows the editor modally on editorTree and returns when it has closed; usable
// as an EditTechTree (techtree/DefaultTechTree.h) with the first two arguments bound.
void EditTechTreeModal(QWidget* parent, UserInterface& ui, TechTreeBlock& editorTree);

}  // namespace vh::ui
