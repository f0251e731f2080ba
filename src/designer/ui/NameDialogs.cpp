/*
 * Edits names straight in the caller's race while the dialog is open, and puts back a saved copy
 * when it is cancelled. The base class makes the options, name boxes and buttons; each derived
 * constructor lays them out and then calls Load, which has to come last because it sets the tab
 * order, fixes the size, saves the copy and picks the starting option. Typed text reaches the race
 * when its box loses the focus or on OK, while a built-in race's names reach it as soon as its
 * option is clicked.
 */
#include "designer/ui/NameDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/Centre.h"
#include "base/ui/Colours.h"
#include "base/ui/Controls.h"
#include "base/ui/Fonts.h"
#include "base/ui/QtUserInterface.h"

namespace vh::ui {
namespace {

constexpr std::size_t kOptionsPerColumn = 7;

}  // namespace

NameListDialog::NameListDialog(NameList list, const Workspace& ws, RaceRecord& race, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), list_(list), ws_(ws), race_(race) {
  UseClassicColours(this);

  defaultNames_ = MakeFrame("Default Names", 9.75);
  defaultNames_->setObjectName("DefaultNamesFrame");
  auto* options = new QGridLayout(defaultNames_);
  for (std::size_t i = 0; i < raceOpt_.size(); ++i) {
    auto* option = new OptionButton(ToQString(std::string(NamesOptionCaption(i))), IndexedName("RaceOpt", i));
    option->setFont(SansFont(8.25, i == kCustomNamesOption));
    // Options run down the columns: option 9 goes to row 9 % 7 = 2, column 9 / 7 = 1.
    options->addWidget(option, static_cast<int>(i % kOptionsPerColumn), static_cast<int>(i / kOptionsPerColumn));
    // Qt sends clicked for the user's clicks but not for setChecked, so RaceOptClick can check its
    // button without calling itself again.
    connect(option, &QRadioButton::clicked, this, [this, i] { RaceOptClick(i); });
    raceOpt_[i] = option;
  }
  raceOpt_[0]->setChecked(true);

  for (std::size_t box = 0; box < NameBoxCount(list); ++box) {
    const char* name = list == NameList::Rulers ? "RulerInput" : "ShipNameInput";
    auto* input = new TextInput(IndexedName(name, box), static_cast<int>(NameChars(list)));
    input->setFont(SansFont(8.25));
    connect(input, &TextInput::LostFocus, this, [this, box] { StoreName(box); });
    inputs_.push_back(input);
  }

  buttonRow_ = new QWidget;
  auto* buttons = new QHBoxLayout(buttonRow_);
  buttons->setContentsMargins(0, 0, 0, 0);
  const auto okCancel = MakeOkCancelButtons();
  okCmd_ = okCancel.ok;
  cancelCmd_ = okCancel.cancel;
  buttons->addWidget(okCmd_);
  buttons->addWidget(cancelCmd_);
  connect(okCmd_, &QPushButton::clicked, this, &NameListDialog::OkClick);
  connect(cancelCmd_, &QPushButton::clicked, this, &NameListDialog::reject);
}

void NameListDialog::Load(std::vector<QWidget*> editables) {
  editables_ = std::move(editables);
  // Tab follows the rows: the race options, then the name boxes in order, then the buttons.
  std::vector<QWidget*> order(raceOpt_.begin(), raceOpt_.end());
  order.insert(order.end(), inputs_.begin(), inputs_.end());
  order.push_back(okCmd_);
  order.push_back(cancelCmd_);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  // The size hint comes from the layout, so the derived constructor must have filled its layout by
  // now.
  adjustSize();
  setFixedSize(sizeHint());
  CentreOnParent(this);
  // Taken before the option below is applied, because that can already overwrite the names;
  // cancelling then undoes this too.
  atOpening_ = race_;
  // The custom option copies and shows nothing, so the race's own names are displayed separately.
  // Option 0 loads and displays its names by itself.
  if (HasFirstName(race_, list_)) {
    RaceOptClick(kCustomNamesOption);
    DisplayNames();
  } else {
    RaceOptClick(0);
  }
}

void NameListDialog::DisplayNames() {
  for (std::size_t box = 0; box < inputs_.size(); ++box) {
    inputs_[box]->setText(ToQString(NameText(race_, list_, box)));
  }
}

// The qualifier is needed: this member hides the free function of the same name.
void NameListDialog::DefaultToRace(std::size_t option) { vh::DefaultToRace(ws_, race_, list_, option); }

// A built-in race replaces the list's names in the race at once, typed ones included. Going to
// "Custom..." afterwards keeps those names and opens the boxes, so they serve as a start for
// editing.
void NameListDialog::RaceOptClick(std::size_t option) {
  raceOpt_[option]->setChecked(true);
  const bool custom = option == kCustomNamesOption;
  if (!custom) {
    DefaultToRace(option);
    DisplayNames();
  }
  for (auto* widget : editables_) widget->setEnabled(custom);
}

// A text box loses the focus also while the base class destroys it, when this
// dialog is gone already: none of this dialog's handlers may run then.
NameListDialog::~NameListDialog() {
  for (auto* box : inputs_) box->disconnect(this);
}

void NameListDialog::StoreName(std::size_t box) {
  // A box loses the focus also as the dialog goes; by then the race is settled.
  if (closing_) return;
  const auto text = FromQString(inputs_[box]->text());
  // After a refusal the race keeps the slot's earlier name while the box still shows the refused
  // text.
  if (!vh::StoreName(race_, list_, box, text)) {
    ws_.ui.Warn(FromQString(windowTitle()), "The name '" + text + "' has a character that a race file cannot hold.");
  }
}

void NameListDialog::OkClick() {
  // OK chosen with Enter leaves the focus in its box: that box's text counts too.
  for (std::size_t box = 0; box < inputs_.size(); ++box) {
    // Greyed boxes are left out, as their names were copied when the option was chosen. A refused
    // name brings its warning, and the dialog still closes.
    if (focusWidget() == inputs_[box] && inputs_[box]->isEnabled()) StoreName(box);
  }
  closing_ = true;
  accept();
}

// Escape ends here as well as the Cancel button, since QDialog calls reject for that key.
void NameListDialog::reject() {
  // Has to be set before the dialog closes: a box losing the focus during QDialog::reject would
  // otherwise write its text over the names just put back.
  closing_ = true;
  race_ = atOpening_;
  QDialog::reject();
}

RulerNamesDialog::RulerNamesDialog(const Workspace& ws, RaceRecord& race, QWidget* parent)
    : NameListDialog(NameList::Rulers, ws, race, parent) {
  setObjectName("RulerFrm");
  setWindowTitle("Ruler Names");
  auto* left = new QVBoxLayout;
  left->addWidget(DefaultNamesFrame());
  left->addWidget(ButtonRow());
  left->addStretch();
  auto* boxes = new QVBoxLayout;
  std::vector<QWidget*> editables;
  for (std::size_t box = 0; box < kUsedRulers; ++box) {
    boxes->addWidget(NameInput(box));
    editables.push_back(NameInput(box));
  }
  boxes->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(boxes);
  Load(std::move(editables));
}

ShipNamesDialog::ShipNamesDialog(const Workspace& ws, RaceRecord& race, QWidget* parent)
    : NameListDialog(NameList::Ships, ws, race, parent) {
  setObjectName("ShipFrm");
  setWindowTitle("Ship Class Names");
  std::vector<QWidget*> editables;
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    auto* frame = MakeFrame(ToQString(std::string(kShipClassNames[c])), 8.25);
    frame->setObjectName(IndexedName("ShipFrame", c));
    auto* boxes = new QVBoxLayout(frame);
    // The boxes go grey for a built-in race's names; the class captions stay readable.
    for (std::size_t s = 0; s < kUsedShips; ++s) {
      // Must match the split into class and slot used for the record: class 5, slot 7 is box 8 * 5
      // + 7 = 47, the last one.
      boxes->addWidget(NameInput(kUsedShips * c + s));
      editables.push_back(NameInput(kUsedShips * c + s));
    }
    frames_[c] = frame;
  }
  auto* left = new QVBoxLayout;
  left->addWidget(DefaultNamesFrame());
  left->addWidget(ButtonRow());
  left->addStretch();
  auto* grid = new QGridLayout(this);
  grid->addLayout(left, 0, 0);
  grid->addWidget(frames_[0], 0, 1);
  grid->addWidget(frames_[1], 0, 2);
  // The first row holds the options and two frames; the other four fill the second row, frame 2 in
  // column 0 through frame 5 in column 3.
  for (std::size_t c = 2; c < kUsedShipClasses; ++c) grid->addWidget(frames_[c], 1, static_cast<int>(c - 2));
  Load(std::move(editables));
}

}  // namespace vh::ui
