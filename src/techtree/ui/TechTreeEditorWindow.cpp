/*
 * Builds the dialog's widgets and carries clicks between them and the TechTreeEditor model. Each
 * move runs the same round: TakeSelection copies the widgets' selection into the model, the model
 * moves the entries, and ShowLists fills both widgets again. Widget rows and model rows match
 * because ShowLists adds the entries in the model's order. The caller's tree is written only in
 * Ok, once the model has accepted the comment.
 */
#include "techtree/ui/TechTreeEditorWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/UserInterface.h"
#include "base/ui/Centre.h"
#include "base/ui/Controls.h"
#include "base/ui/Fonts.h"
#include "base/ui/QtUserInterface.h"

namespace vh::ui {
namespace {

QLabel* MakeListLabel(const QString& caption, const QString& name) {
  auto* label = new QLabel(caption);
  label->setObjectName(name);
  label->setFont(SansFont(13.5, true));
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

QListWidget* MakeList(const QString& name) {
  auto* list = new QListWidget;
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setMinimumSize(220, 320);
  return list;
}

}  // namespace

TechTreeEditorWindow::TechTreeEditorWindow(QWidget* parent, UserInterface& ui, TechTreeBlock& editorTree)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      ui_(ui),
      editorTree_(editorTree),
      editor_(editorTree),
      onList_(MakeList("OnList")),
      offList_(MakeList("OffList")),
      addCmd_(MakeButton("<&<<", "AddCmd", true)),
      removeCmd_(MakeButton(">&>>", "RemoveCmd", true)),
      commentInput_(new QLineEdit("Default Technology Comment")),
      okCmd_(MakeButton("OK", "OKCmd", false)),
      cancelCmd_(MakeButton("Cancel", "CancelCmd", false)) {
  setObjectName("TechTreeFrm");
  setWindowTitle("Technology Tree Editor");
  setModal(true);
  commentInput_->setObjectName("CommentInput");
  commentInput_->setFont(SansFont(8.25));

  auto* movers = new QVBoxLayout;
  movers->addStretch();
  movers->addWidget(removeCmd_);
  movers->addWidget(addCmd_);
  movers->addStretch();

  auto* grid = new QGridLayout(this);
  grid->addWidget(MakeListLabel("On the Tree", "ParmLabel_0"), 0, 0);
  grid->addWidget(MakeListLabel("Off the Tree", "ParmLabel_1"), 0, 2);
  grid->addWidget(onList_, 1, 0);
  grid->addLayout(movers, 1, 1);
  grid->addWidget(offList_, 1, 2);
  grid->addWidget(commentInput_, 2, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelCmd_);
  buttons->addWidget(okCmd_);
  grid->addLayout(buttons, 2, 1, 1, 2);

  // Enter in the comment box is OK; Esc is Cancel (QDialog's reject).
  for (auto* button : {addCmd_, removeCmd_, cancelCmd_}) button->setAutoDefault(false);
  okCmd_->setDefault(true);
  // The argument names the list the entries leave, so the Add button passes Off and the Remove
  // button passes On.
  connect(addCmd_, &QPushButton::clicked, this, [this] { Move(TechList::Off); });
  connect(removeCmd_, &QPushButton::clicked, this, [this] { Move(TechList::On); });
  // A double-click moves the entry under the pointer (the click selected it alone).
  connect(onList_, &QListWidget::itemDoubleClicked, this, [this] { Move(TechList::On); });
  connect(offList_, &QListWidget::itemDoubleClicked, this, [this] { Move(TechList::Off); });
  connect(okCmd_, &QPushButton::clicked, this, &TechTreeEditorWindow::Ok);
  connect(cancelCmd_, &QPushButton::clicked, this, &QDialog::reject);

  // Replaces the text given in the initializer list. setText leaves the cursor at the end, behind
  // the padding blanks, so it is put back to the start to show the beginning of the comment.
  commentInput_->setText(ToQString(editor_.Comment()));
  commentInput_->setCursorPosition(0);
  ShowLists();
  adjustSize();
  setFixedSize(sizeHint());
  CentreOnParent(this);
}

void TechTreeEditorWindow::TakeSelection() {
  for (const auto& [list, widget] : {std::pair{TechList::On, onList_}, std::pair{TechList::Off, offList_}}) {
    for (int row = 0; row < widget->count(); ++row) {
      // Writes deselected rows as well as selected ones, so a flag left in the model from an
      // earlier move cannot move an entry the user no longer sees selected.
      editor_.Select(list, static_cast<std::size_t>(row), widget->item(row)->isSelected());
    }
  }
}

void TechTreeEditorWindow::ShowLists() {
  for (const auto& [list, widget] : {std::pair{TechList::On, onList_}, std::pair{TechList::Off, offList_}}) {
    // Clearing also drops the widget's selection, so after a move nothing is highlighted in either
    // list.
    widget->clear();
    for (const auto& entry : editor_.List(list)) widget->addItem(ToQString(std::string(entry.name())));
  }
}

void TechTreeEditorWindow::Move(TechList from) {
  TakeSelection();
  if (from == TechList::Off) {
    editor_.AddCmd(ui_);
  } else {
    editor_.RemoveCmd(ui_);
  }
  ShowLists();
}

void TechTreeEditorWindow::Ok() {
  if (!editor_.SetComment(FromQString(commentInput_->text()))) {
    ui_.Warn("Technology Tree Editor", "The comment '" + FromQString(commentInput_->text()) +
                                           "' has a character that a tree file cannot hold; please change it.");
    // Returning without accept keeps the dialog open, with the typed text and the moves made so
    // far still there to correct.
    return;
  }
  // Written before accept, so the caller finds the edited tree as soon as exec returns.
  editorTree_ = editor_.OkCmd();
  accept();
}

void EditTechTreeModal(QWidget* parent, UserInterface& ui, TechTreeBlock& editorTree) {
  TechTreeEditorWindow editor(parent, ui, editorTree);
  editor.exec();
}

}  // namespace vh::ui
