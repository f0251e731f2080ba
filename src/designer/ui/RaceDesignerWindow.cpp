/*
 * Builds the race designer's window and keeps its controls and state_.race in step. A control's
 * signal runs inside DesignerUndo's Step, calls the matching store (LevelClick, GovClick,
 * AttributeClick and the like), and the pick stores then recompute the score. In the other
 * direction DisplayRaceRecord sets the controls from the record and calls the same stores itself,
 * because setting a control from code raises none of the signals connected here. TakeAsOpened
 * marks the state that undo cannot go behind, and openedRace_ is what Close compares with.
 */
#include "designer/ui/RaceDesignerWindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <vector>

#include "base/FixedText.h"
#include "base/ui/Centre.h"
#include "base/ui/Colours.h"
#include "base/ui/Controls.h"
#include "base/ui/Fonts.h"
#include "base/ui/QtUserInterface.h"
#include "base/ui/ScreenFit.h"
#include "designer/CarriedOver.h"
#include "designer/DesignerCommands.h"
#include "designer/RacePictures.h"
#include "designer/ui/NameDialogs.h"
#include "designer/ui/PictureImporter.h"
#include "race/RaceFile.h"

namespace vh::ui {
namespace {

// Four frames one above another stand whole on a 1280x720 screen at 125%
// (1024x576 points, 1008x536 inside the window's frame), their three columns
// beside the names and the commands; five would not.
constexpr std::size_t kFramesPerColumn = 4;
// The pick frames' rows, gaps and margins: close enough for that, and still
// apart enough to read.
constexpr int kPickRowSpacing = 1;
// The height of the empty row between two groups of attributes.
constexpr int kAttributeGroupGap = 3;
constexpr int kCostSpacing = 3;  // between an option and its cost
constexpr int kPickColumnSpacing = 4;
constexpr QMargins kPickFrameMargins(4, 4, 4, 6);

QString Q(std::string_view text) { return ToQString(std::string(text)); }

QLabel* MakeCostLabel(int cost, const QString& name) {
  auto* label = new QLabel(ToQString(CostCaption(cost)));
  label->setObjectName(name);
  label->setFont(SansFont(8.25, true));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The rows of a pick frame: each option or box with its cost beside it.
QGridLayout* MakePickGrid(QGroupBox* frame) {
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(kPickFrameMargins);
  grid->setHorizontalSpacing(kCostSpacing);
  grid->setVerticalSpacing(kPickRowSpacing);
  return grid;
}

// Enter in a text box presses nothing: the designer has no default button.
QPushButton* MakeDesignerButton(const QString& caption, const QString& name) {
  auto* button = MakeButton(caption, name);
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeParmLabel(const QString& text, std::size_t index) {
  auto* label = new QLabel(text);
  label->setObjectName(IndexedName("ParmLabel", index));
  label->setFont(SansFont(8.25, true));
  return label;
}

template <std::size_t N>
QComboBox* MakeList(const QString& name, const std::array<std::string_view, N>& items) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  // Added in the array's order, because the stores turn a list position into the record's code,
  // and DisplayRaceRecord turns the code back into a position.
  for (const auto item : items) list->addItem(Q(item));
  return list;
}

// Selects the option with that id, or none at all for a byte that matches no option.
void SelectOption(QButtonGroup* group, std::optional<int> id) {
  if (id) {
    group->button(*id)->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its checked button, so exclusiveness is lifted while all
  // of them are cleared.
  group->setExclusive(false);
  for (auto* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

}  // namespace

// The workspace takes its folders from the caller's but the user interface given here. The two
// undo lambdas are only stored at this point; they read widgets that the body has yet to build, so
// nothing may call them before the columns stand. The loading at the end relies on both columns:
// ClearRace sets the pick controls and also writes the score label of the left column.
RaceDesignerWindow::RaceDesignerWindow(const DesignerContext& state, UserInterface& ui, EditTechTree editTree,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      ws_{ui, state.ws.dataDir, state.ws.workingDir},
      editTree_(std::move(editTree)),
      undo_(
          this, [this] { return View(); }, [this](const DesignerView& view) { ShowView(view); }) {
  setObjectName("MOO2RaceFrm");
  setWindowTitle("MOO2 Race Designer");
  UseClassicColours(this);

  // On a small screen the picks scroll (base/ui/ScreenFit.h); the names, the
  // score and the commands beside them stay in view.
  auto* area = ScrollingContent(BuildPicks());
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildLeftColumn(), 0, Qt::AlignTop);
  layout->addWidget(area, 1);
  FitOnScreen(this, area);

  // The window's loading.
  DefaultUnsetPictures(state_.race);
  // Read after DefaultUnsetPictures, so that the zero flags of an all-zero race no longer pass for
  // custom pictures.
  const auto carried = CarriedOverCaption(state_.race);
  carriedLabel_->setText(ToQString(carried));
  carrying_ = !carried.empty();
  ClearRace();
  RecalcScore();
  raceNameInput_->selectAll();
  // Setting the list's index does not emit activated, so the code is stored by a call of its own.
  PersonalityClick(0);
  perList_->setCurrentIndex(0);
  ObjectiveClick(0);
  objList_->setCurrentIndex(0);
  ShowCarried();
  // Last, so that the defaults stored above are neither an undo step nor a change that Close asks
  // about.
  TakeAsOpened();
}

// A text box loses the focus, and the undo stack tells of its emptied texts
// (DesignerUndo), also while the base class destroys them, when this window is
// gone already: none of this window's handlers may run then.
RaceDesignerWindow::~RaceDesignerWindow() {
  for (auto* box : findChildren<TextInput*>()) box->disconnect(this);
}

TextInput* RaceDesignerWindow::MakeTextBox(const QString& name, int maxChars, const QString& text) {
  auto* box = new TextInput(name, maxChars);
  box->setFont(SansFont(12, true));
  box->setText(text);
  // Only what the player typed: the "RaceName" a new design shows is no change of theirs.
  connect(box, &TextInput::LostFocus, this, [this, box] {
    if (box->isModified()) StoreTypedText(box);
  });
  return box;
}

QWidget* RaceDesignerWindow::BuildLeftColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  raceNameInput_ = MakeTextBox("RaceNameInput", kRaceNameChars, "RaceName");
  layout->addWidget(MakeParmLabel("Race's Name", 0));
  layout->addWidget(raceNameInput_);

  auto* scoreFrame = new QFrame;
  scoreFrame->setObjectName("ScoreFrame");
  scoreFrame->setFrameShape(QFrame::Box);
  auto* scoreLayout = new QVBoxLayout(scoreFrame);
  // Stands only until the constructor's RecalcScore.
  scoreLabel_ = new QLabel("10 (+200%)");
  scoreLabel_->setObjectName("ScoreLabel");
  scoreLabel_->setFont(SansFont(13.5, true));
  scoreLabel_->setAlignment(Qt::AlignCenter);
  scoreLayout->addWidget(scoreLabel_);
  layout->addWidget(scoreFrame);
  layout->addWidget(BuildCarriedRow());

  hwInput_ = MakeTextBox("HWInput", kHomeworldChars, "Homeworld");
  layout->addWidget(MakeParmLabel("Homeworld", 1));
  layout->addWidget(hwInput_);

  // Side by side, so that the column stays short enough for a 1280x720 screen at 150%.
  rulerCmd_ = MakeDesignerButton("Ruler Names...", "RulerCmd");
  shipCmd_ = MakeDesignerButton("Ship Names...", "ShipCmd");
  OnClick(rulerCmd_, &RaceDesignerWindow::ShowRulerNames, "Ruler Names");
  OnClick(shipCmd_, &RaceDesignerWindow::ShowShipNames, "Ship Names");
  auto* names = new QHBoxLayout;
  names->addWidget(rulerCmd_);
  names->addWidget(shipCmd_);
  layout->addLayout(names);

  perList_ = MakeList("PerList", kPersonalityItems);
  // activated comes only from the player's choice, not from setCurrentIndex, so showing a race
  // makes no step here.
  connect(perList_, &QComboBox::activated, this,
          [this](int position) { undo_.Step("Personality", [this, position] { PersonalityClick(position); }); });
  objList_ = MakeList("ObjList", kObjectiveItems);
  connect(objList_, &QComboBox::activated, this,
          [this](int position) { undo_.Step("Objective", [this, position] { ObjectiveClick(position); }); });
  auto* lists = new QGridLayout;
  lists->addWidget(MakeParmLabel("Personality", 2), 0, 0);
  lists->addWidget(perList_, 1, 0);
  lists->addWidget(MakeParmLabel("Objective", 3), 0, 1);
  lists->addWidget(objList_, 1, 1);
  layout->addLayout(lists);

  templateCmd_ = MakeDesignerButton("&Open...", "TemplateCmd");
  picCmd_ = MakeDesignerButton("&Pictures...", "PicCmd");
  saveCmd_ = MakeDesignerButton("&Save...", "SaveCmd");
  saveAsCmd_ = MakeDesignerButton("Save &As...", "SaveAsCmd");
  clearCmd_ = MakeDesignerButton("&Clear", "ClearCmd");
  closeCmd_ = MakeDesignerButton("Close", "CloseCmd");
  OnClick(templateCmd_, &RaceDesignerWindow::OpenTemplate, "Open");
  OnClick(picCmd_, &RaceDesignerWindow::ShowPictures, "Pictures");
  OnClick(saveCmd_, &RaceDesignerWindow::SaveRaceCommand, "Save");
  OnClick(saveAsCmd_, &RaceDesignerWindow::SaveCopyCommand, "Save As");
  AddSaveKey();
  OnClick(clearCmd_, &RaceDesignerWindow::ClearCommand, "Clear");
  // Connected without OnClick, since closing is no undo step; CloseCommand commits the typed text
  // itself.
  connect(closeCmd_, &QPushButton::clicked, this, &RaceDesignerWindow::CloseCommand);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(templateCmd_);
  row1->addWidget(picCmd_);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(saveCmd_);
  row2->addWidget(saveAsCmd_);
  layout->addLayout(row1);
  layout->addLayout(row2);
  layout->addWidget(clearCmd_);
  AddUndoControls();
  auto* row3 = new QHBoxLayout;
  row3->addWidget(undoCmd_);
  row3->addWidget(redoCmd_);
  layout->addLayout(row3);
  layout->addWidget(closeCmd_);
  return column;
}

// What a new design keeps of the race before it, and the button that drops it.
QWidget* RaceDesignerWindow::BuildCarriedRow() {
  carriedRow_ = new QWidget;
  carriedRow_->setObjectName("CarriedRow");
  carriedLabel_ = new QLabel;
  carriedLabel_->setObjectName("CarriedLabel");
  carriedLabel_->setWordWrap(true);
  forgetCmd_ = MakeDesignerButton("&Forget Them", "ForgetCarriedCmd");
  forgetCmd_->setToolTip("Empty the ruler and ship names and take the default pictures");
  OnClick(forgetCmd_, &RaceDesignerWindow::ForgetCarried, "Forget Names and Pictures");
  auto* layout = new QHBoxLayout(carriedRow_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(carriedLabel_, 1);
  layout->addWidget(forgetCmd_);
  return carriedRow_;
}

void RaceDesignerWindow::ShowCarried() {
  // Both conditions count: carrying_ ends once a race file is read, and the caption is empty when
  // nothing is left to name. ForgetCarried leaves carrying_ alone, so undoing it brings the row
  // back.
  carriedRow_->setVisible(carrying_ && !CarriedOverCaption(state_.race).empty());
}

void RaceDesignerWindow::ForgetCarried() {
  ForgetCarriedOver(state_.race);
  ShowCarried();
}

// Connects a button to a command that takes no arguments. Typed text is committed before the
// command's Step and not within it, so a name typed just before "Ruler Names..." is pressed
// becomes a "Race Name" step, followed by a "Ruler Names" step. A dialog that is cancelled puts
// the race back, so its Step finds no difference and records nothing. An empty step name runs the
// command without a step.
void RaceDesignerWindow::OnClick(QPushButton* button, void (RaceDesignerWindow::*command)(), const QString& step) {
  connect(button, &QPushButton::clicked, this, [this, command, step] {
    CommitEditedText();
    if (step.isEmpty()) {
      (this->*command)();
    } else {
      undo_.Step(step, [this, command] { (this->*command)(); });
    }
  });
}

// Ctrl+S (the platform's save keys) writes the race back to its file.
void RaceDesignerWindow::AddSaveKey() {
  auto* save = new QAction(this);
  save->setObjectName("SaveAction");
  save->setShortcuts(QKeySequence::Save);
  // Nothing is committed beforehand as in OnClick: Save stores both boxes itself, and here those
  // stores fall inside the "Save" step.
  connect(save, &QAction::triggered, this, [this] { undo_.Step("Save", [this] { SaveBackCommand(); }); });
  addAction(save);
}

void RaceDesignerWindow::AddUndoControls() {
  undoCmd_ = MakeDesignerButton("&Undo", "UndoCmd");
  redoCmd_ = MakeDesignerButton("&Redo", "RedoCmd");
  undo_.AddControls(undoCmd_, redoCmd_, [this] { CommitEditedText(); });
}

DesignerView RaceDesignerWindow::View() const {
  return {state_.race, state_.raceFolder, raceNameInput_->text(), hwInput_->text()};
}

// The controls are set as an opening sets them, then the record is made the
// step's exactly (the stores of the display would change bytes that no control shows).
void RaceDesignerWindow::ShowView(const DesignerView& view) {
  state_.race = view.race;
  ClearRace();
  // ClearRace has written its defaults into the record, so the view's race is put back for
  // DisplayRaceRecord to read.
  state_.race = view.race;
  DisplayRaceRecord();
  state_.race = view.race;
  state_.raceFolder = view.raceFolder;
  // After DisplayRaceRecord, which fills both boxes from the record; the step's texts may differ
  // from it.
  raceNameInput_->setText(view.raceNameText);
  hwInput_->setText(view.homeworldText);
  ShowCarried();
}

void RaceDesignerWindow::TakeAsOpened() {
  // openedRace_ serves the question at closing, the undo start the steps; OpenTemplate sets only
  // the first, so that "Open" can be undone.
  openedRace_ = state_.race;
  undo_.StartHere();
}

// The graded frames in columns of four, the government and the tree choice
// below the last, and the special attributes beside them.
QWidget* RaceDesignerWindow::BuildPicks() {
  auto* picks = new QWidget;
  picks->setObjectName("Picks");
  auto* layout = new QHBoxLayout(picks);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kPickColumnSpacing);
  std::vector<QVBoxLayout*> columns;
  for (std::size_t f = 0; f < kGradedFrames.size(); ++f) {
    // Frames 0 to 3 fill the first column, and frame 4 starts the second.
    if (f % kFramesPerColumn == 0) {
      columns.push_back(new QVBoxLayout);
      columns.back()->setSpacing(kPickColumnSpacing);
      layout->addLayout(columns.back());
    }
    columns.back()->addWidget(BuildGradedFrame(f));
  }
  // Relies on kGradedFrames not being empty, as the loop above makes the columns.
  columns.back()->addWidget(BuildGovernmentFrame());
  columns.back()->addWidget(BuildTechFrame());
  // The stretch goes in after the last frame of each column, so that shorter columns keep their
  // frames at the top.
  for (auto* column : columns) column->addStretch();
  layout->addWidget(BuildAttributesFrame(), 0, Qt::AlignTop);
  return picks;
}

QWidget* RaceDesignerWindow::BuildTechFrame() {
  auto* frame = MakeFrame("Tech Tree", 8.25);
  frame->setObjectName("TechFrame");
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(kPickFrameMargins);
  auto* group = new QButtonGroup(frame);
  const std::array<QString, 2> captions = {"Default Tech", "Custom Tree..."};
  for (int i = 0; i < 2; ++i) {
    auto* option = new OptionButton(captions[Level(i)], IndexedName("TechOpt", Level(i)));
    option->setFont(SansFont(8.25));
    group->addButton(option, i);
    layout->addWidget(option);
    // clicked stores which tree is chosen. The editor is opened separately, by MouseUp or
    // KeyChosen of "Custom Tree..." below.
    connect(option, &QRadioButton::clicked, this, [this, i] { undo_.Step("Tech Tree", [this, i] { TechClick(i); }); });
    techOpt_[Level(i)] = option;
  }
  techOpt_[0]->setChecked(true);
  const auto editTree = [this] { undo_.Step("Tech Tree", [this] { CustomTreeMouseUp(); }); };
  connect(techOpt_[1], &OptionButton::MouseUp, this, editTree);
  techOpt_[1]->OpenDialogOnKeys();
  connect(techOpt_[1], &OptionButton::KeyChosen, this, editTree);
  return frame;
}

QWidget* RaceDesignerWindow::BuildGradedFrame(std::size_t f) {
  const auto& item = kGradedFrames[f];
  auto* frame = MakeFrame(Q(item.title), 9.75);
  // The last three characters of the option name give way to "Frame", as in "TechOpt" and
  // "TechFrame".
  frame->setObjectName(Q(item.optionName).chopped(3) + "Frame");
  auto* grid = MakePickGrid(frame);
  auto& controls = graded_[f];
  controls.group = new QButtonGroup(frame);
  const QString optionName = Q(item.optionName);
  // The row follows kLevelsTopToBottom, but the button's id, its place in controls.options and its
  // object name go by the level. SelectOption and ClearRace depend on this: they look a button up
  // by level, whatever row it stands in.
  for (std::size_t row = 0; row < kLevelsTopToBottom.size(); ++row) {
    const int level = kLevelsTopToBottom[row];
    auto* option =
        new OptionButton(Q(item.captions[Level(level)]), IndexedName(optionName.toUtf8().constData(), Level(level)));
    option->setFont(SansFont(8.25));
    controls.group->addButton(option, level);
    // The labels are numbered through all frames: those of frame 0 start at 0, those of frame 1 at
    // kLevelCount.
    auto* cost = MakeCostLabel(LevelCost(f, level), IndexedName("CostLabel", f * kLevelCount + Level(level)));
    grid->addWidget(option, static_cast<int>(row), 0);
    grid->addWidget(cost, static_cast<int>(row), 1);
    connect(option, &QRadioButton::clicked, this,
            [this, f, level, what = Q(item.title)] { undo_.Step(what, [this, f, level] { LevelClick(f, level); }); });
    controls.options[Level(level)] = option;
    controls.costs[Level(level)] = cost;
  }
  // No clicked signal comes from this, which matters here: the score label that LevelClick would
  // write to is built only after the picks.
  controls.options[0]->setChecked(true);
  return frame;
}

QWidget* RaceDesignerWindow::BuildGovernmentFrame() {
  auto* frame = MakeFrame("Government", 9.75);
  frame->setObjectName("GovFrame");
  auto* grid = MakePickGrid(frame);
  govGroup_ = new QButtonGroup(frame);
  for (std::size_t i = 0; i < govOpt_.size(); ++i) {
    auto* option = new OptionButton(Q(kGovernmentCaptions[i]), IndexedName("GovOpt", i));
    option->setFont(SansFont(8.25));
    // The id is the index in kGovernments, which DisplayRaceRecord passes to SelectOption.
    govGroup_->addButton(option, static_cast<int>(i));
    auto* cost = MakeCostLabel(kGovernments[i].cost, IndexedName("GovCostLabel", i));
    grid->addWidget(option, static_cast<int>(i), 0);
    grid->addWidget(cost, static_cast<int>(i), 1);
    connect(option, &QRadioButton::clicked, this, [this, i] { undo_.Step("Government", [this, i] { GovClick(i); }); });
    govOpt_[i] = option;
    govCost_[i] = cost;
  }
  govOpt_[1]->setChecked(true);
  return frame;
}

QWidget* RaceDesignerWindow::BuildAttributesFrame() {
  auto* frame = MakeFrame("Special Attributes", 9.75);
  frame->setObjectName("AttributesFrame");
  auto* grid = MakePickGrid(frame);
  // Counted apart from i, since each change of group uses up an empty row: after the first change
  // box i stands in row i + 1, after the second in row i + 2.
  int row = 0;
  for (std::size_t i = 0; i < kAttributeBoxes.size(); ++i) {
    const auto& item = kAttributeBoxes[i];
    // A little room between the groups.
    if (i > 0 && item.group != kAttributeBoxes[i - 1].group) grid->setRowMinimumHeight(row++, kAttributeGroupGap);
    auto* box = new QCheckBox(Q(item.caption));
    box->setObjectName(Q(item.name));
    box->setFont(SansFont(8.25));
    // The cost comes from kAttributes and the caption from kAttributeBoxes, so both tables must
    // list the attributes in the same order.
    auto* cost = MakeCostLabel(kAttributes[i].cost, Q(item.name).chopped(3) + "CostLabel");
    grid->addWidget(box, row, 0);
    grid->addWidget(cost, row, 1);
    ++row;
    connect(box, &QCheckBox::clicked, this,
            [this, i, what = Q(item.caption)] { undo_.Step(what, [this, i] { AttributeClick(i); }); });
    attributeOpt_[i] = box;
    attributeCost_[i] = cost;
  }
  return frame;
}

void RaceDesignerWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first showing moves the focus; a window that is hidden and shown again leaves it
  // where the player had it.
  if (shown_) return;
  shown_ = true;
  raceNameInput_->setFocus(Qt::OtherFocusReason);
  raceNameInput_->selectAll();
}

void RaceDesignerWindow::keyPressEvent(QKeyEvent* event) {
  // Esc presses "&Clear", the window's cancel button.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Pressing the button, not calling ClearCommand, commits the typed text and makes the clearing
    // one undo step.
    clearCmd_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void RaceDesignerWindow::closeEvent(QCloseEvent* event) {
  // The window has no close box; a close from outside asks as "Close" does.
  event->ignore();
  CloseCommand();
}

void RaceDesignerWindow::reject() {
  // Only "Close" closes the designer.
}

// ---- Loading and showing the race ----

void RaceDesignerWindow::DisplayRaceFile(const std::string& path) {
  // No ClearRace is needed when this follows the constructor, which has just run it; OpenTemplate,
  // called on a race already edited, has to clear first.
  ReadRaceFile(path);
  DisplayRaceRecord();
  TakeAsOpened();
}

// A race read from a file is that file's: it carries nothing of the race before.
void RaceDesignerWindow::ReadRaceFile(const std::string& path) {
  // Only a file that was read becomes raceFile_, the file handed to SaveDesignerRace; one that
  // failed does not.
  if (ReadRace(ws_, path, state_.race)) raceFile_ = ws_.Resolve(path);
  state_.raceFolder = ws_.Resolve(path).parent_path();
  carrying_ = false;
  ShowCarried();
}

// Puts the tree choice and the picks at their defaults, in the controls and in the record. Each
// setChecked is followed by the store its click would have made, because checking a control from
// code does not run the handler. The names, personality and objective have no store here and stay
// as they are.
void RaceDesignerWindow::ClearRace() {
  auto& race = state_.race;
  race.Version = kRaceFileVersion;
  techOpt_[0]->setChecked(true);
  TechClick(0);
  for (std::size_t f = 0; f < graded_.size(); ++f) {
    graded_[f].options[0]->setChecked(true);
    LevelClick(f, 0);
  }
  govOpt_[1]->setChecked(true);
  GovClick(1);
  // Every box unticked stores 0, also a byte that no box showed (byte 15 = 2).
  for (std::size_t i = 0; i < attributeOpt_.size(); ++i) {
    attributeOpt_[i]->setChecked(false);
    AttributeClick(i);
  }
}

// Sets every control from the record, then runs the control's store. A byte that matches no option
// leaves its list or group without a selection and is not stored over, so an unusual value in a
// race file survives being shown.
void RaceDesignerWindow::DisplayRaceRecord() {
  auto& race = state_.race;
  raceNameInput_->setText(ToQString(FixedTextToString(race.RaceName)));
  hwInput_->setText(ToQString(FixedTextToString(race.HomeworldName)));

  const auto personality = ListPositionOfCode(race.Personality, kPersonalityItems.size());
  // Index -1 shows the list with nothing selected.
  perList_->setCurrentIndex(personality ? static_cast<int>(*personality) : -1);
  if (personality) PersonalityClick(static_cast<int>(*personality));
  const auto objective = ListPositionOfCode(race.Objective, kObjectiveItems.size());
  objList_->setCurrentIndex(objective ? static_cast<int>(*objective) : -1);
  if (objective) ObjectiveClick(static_cast<int>(*objective));

  // Only the value 1 means the default tree; 0 or any other value shows "Custom Tree...".
  const int tree = race.UseDefaultTree == 1 ? 0 : 1;
  techOpt_[Level(tree)]->setChecked(true);
  TechClick(tree);

  for (std::size_t f = 0; f < graded_.size(); ++f) {
    const auto level = ShownLevel(race.Picks, f);
    SelectOption(graded_[f].group, level);
    // Skipped for a byte that fits no level, which would otherwise be replaced by one the file
    // never held.
    if (level) LevelClick(f, *level);
  }
  const auto government = ShownGovernment(race.Picks);
  SelectOption(govGroup_, government ? std::optional<int>(static_cast<int>(*government)) : std::nullopt);
  if (government) GovClick(*government);

  // A box whose state changes stores as its click does; an unchanged one stores nothing.
  const auto picks = race.Picks;
  // The ticks are judged by the copy of the picks, because AttributeClick writes into race.Picks
  // during the loop and one box's store must not decide what a later box shows.
  for (std::size_t i = 0; i < attributeOpt_.size(); ++i) {
    const bool ticked = ShownTicked(picks, i);
    if (attributeOpt_[i]->isChecked() == ticked) continue;
    attributeOpt_[i]->setChecked(ticked);
    AttributeClick(i);
  }
  // Needed even after the stores above: when no byte matches an option and no box changes, none of
  // them has run.
  RecalcScore();
}

// Adds up all the picks anew each time, so the label cannot drift from the record, whichever store
// came before.
void RaceDesignerWindow::RecalcScore() { scoreLabel_->setText(ToQString(ScoreCaption(TotalCost(state_.race.Picks)))); }

// ---- The controls' stores ----

void RaceDesignerWindow::LevelClick(std::size_t frame, int level) {
  StoreLevel(state_.race.Picks, frame, level);
  RecalcScore();
}

void RaceDesignerWindow::GovClick(std::size_t index) {
  StoreGovernment(state_.race.Picks, index);
  RecalcScore();
}

void RaceDesignerWindow::AttributeClick(std::size_t box) {
  // Reads the ticks from the boxes, so a caller must set the box before calling this. The state of
  // kRichBox goes along with every attribute's store.
  StoreAttribute(state_.race.Picks, box, attributeOpt_[box]->isChecked(), attributeOpt_[kRichBox]->isChecked());
  RecalcScore();
}

void RaceDesignerWindow::TechClick(int index) {
  if (index == 0) {
    ChooseDefaultTree(state_.race, state_.defaultTree);
  } else {
    ChooseCustomTree(state_.race);
  }
}

// Runs inside a "Tech Tree" step, so a name committed here belongs to that step and gets none of
// its own.
void RaceDesignerWindow::CustomTreeMouseUp() {
  CommitEditedText();
  techOpt_[1]->setChecked(true);
  EditCustomTree(state_.race, state_.editorTree, editTree_);
}

void RaceDesignerWindow::PersonalityClick(int position) {
  // A list without a selection has position -1, which as std::size_t would become a huge index.
  if (position >= 0) state_.race.Personality = CodeOfListPosition(static_cast<std::size_t>(position));
}

void RaceDesignerWindow::ObjectiveClick(int position) {
  if (position >= 0) state_.race.Objective = CodeOfListPosition(static_cast<std::size_t>(position));
}

void RaceDesignerWindow::StoreTypedText(TextInput* box) {
  // Closing the window takes the focus from a box, and that late signal must neither store nor
  // warn.
  if (closing_) return;
  const auto text = FromQString(box->text());
  bool stored = true;
  if (box == raceNameInput_) {
    // The lambda may hold references to locals because Step runs it before returning. DesignerView
    // holds the box's text as well as the record, so even a refused name can be recorded as a
    // step.
    undo_.Step("Race Name", [&] { stored = StoreRaceName(state_.race, text); });
  } else {
    undo_.Step("Homeworld", [&] { stored = StoreHomeworld(state_.race, text); });
  }
  if (!stored)
    ws_.ui.Warn(FromQString(windowTitle()), "The name '" + text + "' has a character that a race file cannot hold.");
}

// Stores a name still being typed. A shortcut key runs its command without moving the focus, so
// LostFocus has not stored the text by then.
void RaceDesignerWindow::CommitEditedText() {
  auto* box = qobject_cast<TextInput*>(focusWidget());
  // When the focus is on another kind of widget the cast gives null, which equals neither box, so
  // isModified is not reached.
  if ((box == raceNameInput_ || box == hwInput_) && box->isModified()) StoreTypedText(box);
}

// ---- The buttons ----

void RaceDesignerWindow::ShowRulerNames() {
  // The dialog edits state_.race directly; the Step around this command compares the race before
  // and after it. Save passes the same method on as a callback, and the names entered then belong
  // to the "Save" step.
  RulerNamesDialog dialog(ws_, state_.race, this);
  dialog.exec();
}

void RaceDesignerWindow::ShowShipNames() {
  ShipNamesDialog dialog(ws_, state_.race, this);
  dialog.exec();
}

void RaceDesignerWindow::ShowPictures() {
  // Picture paths are those of the race file's folder.
  const Workspace pictures{ws_.ui, ws_.dataDir, state_.raceFolder};
  // The importer keeps a reference to the workspace, so pictures must be declared before the
  // dialog and outlive it.
  PictureImporter dialog(pictures, state_.race, state_.palette, this);
  dialog.exec();
}

void RaceDesignerWindow::OpenTemplate() {
  const auto path = AskRaceToOpen(ws_.ui);
  // Cancelling returns before ClearRace, so the current design is left untouched.
  if (!path) return;
  ClearRace();
  ReadRaceFile(*path);
  DisplayRaceRecord();
  // The steps are kept, unlike in DisplayRaceFile. After undoing the "Open" step the race differs
  // from openedRace_ again, and Close asks about saving.
  openedRace_ = state_.race;
}

// These three take no arguments because OnClick accepts only such commands; the way of saving is
// fixed here.
void RaceDesignerWindow::SaveRaceCommand() { Save(SaveWay::Ask); }
void RaceDesignerWindow::SaveCopyCommand() { Save(SaveWay::AskForCopy); }
void RaceDesignerWindow::SaveBackCommand() { Save(SaveWay::WriteBack); }

// The race is saved with the names its boxes show, typed or not.
void RaceDesignerWindow::Save(SaveWay way) {
  // Called without asking isModified, so a box the player never touched is stored too.
  StoreTypedText(raceNameInput_);
  StoreTypedText(hwInput_);
  if (SaveDesignerRace(
          ws_, state_.race, state_.raceFolder, raceFile_, FromQString(raceNameInput_->text()), way,
          [this] { ShowRulerNames(); }, [this] { ShowShipNames(); })) {
    // Moved on only when SaveDesignerRace returns true; otherwise Close still sees the race as
    // changed.
    openedRace_ = state_.race;
  }
}

void RaceDesignerWindow::ClearCommand() {
  ClearRace();
  // Refreshes the boxes and lists from the record: a box showing a text the record never took,
  // such as the first "RaceName", now shows the record's own name.
  DisplayRaceRecord();
}

// Asked only when the race differs from the one last opened or saved; a box's
// text counts when the player has typed in it (the "RaceName" a new design shows does not).
void RaceDesignerWindow::CloseCommand() {
  // Committed before the comparison, so that a name still being typed counts as a change.
  CommitEditedText();
  const auto choice = state_.race == openedRace_ ? CloseChoice::Close : AskSaveBeforeClose(ws_.ui);
  if (choice == CloseChoice::StayOpen) return;
  if (choice == CloseChoice::SaveThenClose) SaveRaceCommand();
  // Set before done, because hiding the window can make a text box lose the focus and call
  // StoreTypedText.
  closing_ = true;
  // Ends the dialog through done, since reject is overridden here to do nothing.
  done(Accepted);
}

}  // namespace vh::ui
