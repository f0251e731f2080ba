// The ruler names dialog and the ship class names dialog: one design, in which
// the user takes over every name of one of the game's built-in races or types
// the names in. Both write straight into the race; Cancel puts back the race
// as it was when the dialog opened.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "base/ui/QtUserInterface.h"
#include "designer/NameLists.h"

class QGroupBox;
class QPushButton;

namespace vh::ui {

class OptionButton;
class TextInput;

class NameListDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows every name of the race in its box.
  void DisplayNames();
  // Copies the names of built-in race option (0 to 12) into the race.
  void DefaultToRace(std::size_t option);

 protected:
  NameListDialog(NameList list, const Workspace& ws, RaceRecord& race, QWidget* parent);
  ~NameListDialog() override;

  QGroupBox* DefaultNamesFrame() const { return defaultNames_; }
  QWidget* ButtonRow() const { return buttonRow_; }
  TextInput* NameInput(std::size_t box) const { return inputs_[box]; }
  // The opening: the race copied aside, then "Custom..." for a race with names, the
  // Alkari's names otherwise. Called by each dialog once its layout stands.
  void Load(std::vector<QWidget*> editables);

  void reject() override;

 private:
  void RaceOptClick(std::size_t option);
  void StoreName(std::size_t box);
  void OkClick();

  NameList list_;
  const Workspace& ws_;
  DialogOwner dialogOwner_{ws_.ui, this};
  RaceRecord& race_;
  RaceRecord atOpening_;
  bool closing_ = false;
  std::vector<QWidget*> editables_;  // what "Custom..." enables and a built-in race disables

  QGroupBox* defaultNames_ = nullptr;
  QWidget* buttonRow_ = nullptr;
  std::array<OptionButton*, kCustomNamesOption + 1> raceOpt_{};
  std::vector<TextInput*> inputs_;
  QPushButton* okCmd_ = nullptr;
  QPushButton* cancelCmd_ = nullptr;
};

// "Ruler Names": the frame "Default Names" on the left, the eight boxes beside it.
class RulerNamesDialog : public NameListDialog {
  Q_OBJECT

 public:
  RulerNamesDialog(const Workspace& ws, RaceRecord& race, QWidget* parent = nullptr);
};

// "Ship Class Names": the frame "Default Names" and the six class frames of eight boxes each.
class ShipNamesDialog : public NameListDialog {
  Q_OBJECT

 public:
  ShipNamesDialog(const Workspace& ws, RaceRecord& race, QWidget* parent = nullptr);

 private:
  std::array<QGroupBox*, kUsedShipClasses> frames_{};
};

}  // namespace vh::ui
