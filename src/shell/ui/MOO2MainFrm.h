// The main window: the thirteen race slots and every command of the program.
#pragma once

#include <QMainWindow>
#include <array>

#include "race/RaceTable.h"

class QAction;
class QLabel;
class QPushButton;

namespace vh::ui {

// The accessors hand out the buttons, labels and actions themselves, so code outside the class can
// connect commands to them and read what they show. The slot buttons also have a signal in common,
// which carries the slot's number.
class MOO2MainFrm : public QMainWindow {
  Q_OBJECT

public:
  explicit MOO2MainFrm(QWidget* parent = nullptr);

  // Refreshes the row of a slot from its race: name, attribute summary, score.
  void DisplayRace(std::size_t slot, const RaceRecord& race);
  void SetDefaultTechComment(const QString& comment);
  void SetNormalizeChecked(bool on);

  // The five row accessors index the array without a check, so the slot must be below kSlotCount.
  QPushButton* SelectRaceCmd(std::size_t slot) const { return rows_[slot].select; }
  QLabel* RaceNameLabel(std::size_t slot) const { return rows_[slot].name; }
  QLabel* ReplLabel(std::size_t slot) const { return rows_[slot].replaces; }
  QLabel* RaceAttrLabel(std::size_t slot) const { return rows_[slot].attributes; }
  QLabel* ScoreLabel(std::size_t slot) const { return rows_[slot].score; }
  QLabel* DefTechLabel() const { return defTechLabel_; }
  QPushButton* DesignCmd() const { return designCmd_; }
  QPushButton* EditCmd() const { return editCmd_; }
  QPushButton* ExportCmd() const { return exportCmd_; }
  QPushButton* TechCmd() const { return techCmd_; }
  QPushButton* ApplyCmd() const { return applyCmd_; }
  QPushButton* CloseCmd() const { return closeCmd_; }
  QAction* MenuFileGameDir() const { return menuFileGameDir_; }
  QAction* MenuFileExtract() const { return menuFileExtract_; }
  QAction* MenuFileExit() const { return menuFileExit_; }
  QAction* MenuOptionsNormalize() const { return menuOptionsNormalize_; }
  QAction* MenuHelpContents() const { return menuHelpContents_; }
  QAction* MenuHelpSearch() const { return menuHelpSearch_; }
  QAction* MenuHelpHow() const { return menuHelpHow_; }
  QAction* MenuHelpAbout() const { return menuHelpAbout_; }

signals:
  // Slots count from 0: the button captioned 1 is slot 0, and the one captioned D is slot 12.
  void SelectRaceClicked(std::size_t slot);

private:
  // The widgets of one slot's line. The pointers are null until the widgets are made and stored
  // here, so a row must not be used before that.
  struct Row {
    QPushButton* select = nullptr;
    QLabel* name = nullptr;
    QLabel* replaces = nullptr;
    QLabel* attributes = nullptr;
    QLabel* score = nullptr;
  };
  QWidget* BuildRacesFrame();
  QWidget* BuildTechFrame();
  void BuildMenus();

  // One row for each slot, with the slot's number as the index. The accessors above read from
  // here, so the order must stay that of the slots.
  std::array<Row, kSlotCount> rows_;
  QLabel* defTechLabel_ = nullptr;
  QPushButton* designCmd_ = nullptr;
  QPushButton* editCmd_ = nullptr;
  QPushButton* exportCmd_ = nullptr;
  QPushButton* techCmd_ = nullptr;
  QPushButton* applyCmd_ = nullptr;
  QPushButton* closeCmd_ = nullptr;
  // The menu actions start out null like the buttons, and their accessors return whatever is
  // stored here at the time of the call.
  QAction* menuFileGameDir_ = nullptr;
  QAction* menuFileExtract_ = nullptr;
  QAction* menuFileExit_ = nullptr;
  QAction* menuOptionsNormalize_ = nullptr;
  QAction* menuHelpContents_ = nullptr;
  QAction* menuHelpSearch_ = nullptr;
  QAction* menuHelpHow_ = nullptr;
  QAction* menuHelpAbout_ = nullptr;
};

// The captions of the slot buttons: "&1" ... "&9", "&A" ... "&D".
QString SelectRaceCaption(std::size_t slot);

}  // namespace vh::ui
