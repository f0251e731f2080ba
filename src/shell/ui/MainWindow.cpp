/*
 * Shows the race slots with the program's commands around them, and turns clicks, menu items,
 * dropped race files and changes of the settings file into work on the one shared Session.
 * Commands on the session mostly pass through RunCommand, which rereads the settings, runs the
 * work and shows a failure as a warning. Work that changes slots reports them through the callback
 * from Rows, and DisplayRace then redraws the row from the session, which holds the state while
 * the widgets merely show it. The widgets must exist before the signals are connected and before
 * the settings are watched.
 */
#include "shell/ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>

#include "base/FileKinds.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/ui/Centre.h"
#include "base/ui/Colours.h"
#include "base/ui/Controls.h"
#include "base/ui/Fonts.h"
#include "base/ui/QtUserInterface.h"
#include "base/ui/ScreenFit.h"
#include "designer/ui/OpenRaceDesigner.h"
#include "game/ExportOutcome.h"
#include "game/RaceExtraction.h"
#include "game/ui/ExportStatusWindow.h"
#include "lbx/ui/IndexedPixmap.h"
#include "race/Picks.h"
#include "shell/MainWindowCommands.h"
#include "shell/Session.h"
#include "shell/SlotPortrait.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/RaceLibraryWindow.h"
#include "shell/ui/SplashWindow.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/ui/TechTreeEditorWindow.h"

namespace vh::ui {
namespace {

QLabel* MakeLabel(const QString& text, const QString& name, const QFont& font) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setFont(font);
  return label;
}

// A slot's attributes: 380 wide where there is room, on a narrow screen as
// little as 220, wrapping into its two lines rather than push the score out of sight.
class AttributesLabel : public QLabel {
 public:
  // The limits let the layout choose a width between the two. Word wrap makes use of the height
  // that BuildRacesFrame reserves for two lines.
  AttributesLabel() {
    setWordWrap(true);
    setMinimumWidth(kNarrowest);
    setMaximumWidth(kWidest);
  }
  // The width is fixed here because a wrapping label's own hint depends on its text: the column
  // would change its width with the race shown. The height still comes from QLabel.
  QSize sizeHint() const override { return {kWidest, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {kNarrowest, QLabel::minimumSizeHint().height()}; }

 private:
  static constexpr int kWidest = 380;
  static constexpr int kNarrowest = 220;
};

// A race portrait (76 x 88) at under a third of its size, so that the thirteen
// rows stand whole on a 1280x720 screen at 125%.
const QSize kPortraitSize(22, 26);

}  // namespace

// Slot 0 gives "&1", slot 8 "&9", slot 9 "&A" and slot 12 "&D". The ampersand makes the character
// the button's Alt key, so other captions in this window must keep clear of these.
QString SelectRaceCaption(std::size_t slot) {
  return "&" + QString(slot < 9 ? QChar('1' + static_cast<int>(slot)) : QChar('A' + static_cast<int>(slot - 9)));
}

// The session is held by reference and must outlive the window.
MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName("MOO2MainFrm");
  setWindowTitle("Master of Orion II - Varnex Holl");
  setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  UseClassicColours(this);

  // On a small screen the slots scroll; the commands below them stay in view.
  auto* area = ScrollingContent(BuildRacesFrame());
  auto* central = new QWidget;
  central->setObjectName("Central");
  auto* layout = new QVBoxLayout(central);
  // The stretch gives spare height to the slots, while the rows of commands keep their own.
  layout->addWidget(area, 1);
  layout->addLayout(BuildRaceCommands());
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BuildTechFrame(), 1);
  auto* commands = new QVBoxLayout;
  // Alt+A is the slot button "&A"'s, as the slot keys Alt+1 ... Alt+D are meant to work.
  applyCmd_ = MakeButton("A&pply...", "ApplyCmd", true);
  closeCmd_ = MakeButton("Close", "CloseCmd");
  commands->addWidget(applyCmd_);
  commands->addWidget(closeCmd_);
  bottom->addLayout(commands);
  layout->addLayout(bottom);
  setCentralWidget(central);
  BuildMenus();
  setAcceptDrops(true);

  // Comes after all the building above, since it connects buttons and menu items through member
  // pointers that are set there.
  ConnectCommands();
  InstallHelpKey();
  FitOnScreen(this, area);
  defTechLabel_->SetFullText(ToQString(TechComment(session_.defaultTree)));
  // setChecked does not emit triggered, so showing the stored setting does not run the command
  // that toggles it.
  menuOptionsNormalize_->setChecked(session_.normalize != 0);
  WatchSettings();
}

void MainWindow::ConnectCommands() {
  // The slot buttons emit this signal of the window instead of running the command themselves; the
  // choice of a race is attached here, at one place for all slots.
  connect(this, &MainWindow::SelectRaceClicked, this, [this](std::size_t slot) {
    RunCommand("Select Race", [this, slot] { SelectRace(session_, slot, Rows()); });
  });
  connect(menuFileGameDir_, &QAction::triggered, this,
          [this] { RunCommand("MOO2 Directory", [this] { SetGameDirectory(session_); }); });
  connect(menuFileExtract_, &QAction::triggered, this, &MainWindow::ExtractRaces);
  connect(menuFileRestore_, &QAction::triggered, this,
          [this] { RunCommand("Restore Game Files", [this] { RestoreGameFilesCommand(session_); }); });
  connect(menuFileRestoreSave_, &QAction::triggered, this,
          [this] { RunCommand("Restore Saved Game", [this] { RestoreChosenSavedGame(session_); }); });
  connect(exportCmd_, &QPushButton::clicked, this, &MainWindow::ExportRaces);
  connect(menuFileLibrary_, &QAction::triggered, this, &MainWindow::OpenLibrary);
  connect(libraryCmd_, &QPushButton::clicked, this, &MainWindow::OpenLibrary);
  connect(designCmd_, &QPushButton::clicked, this, [this] { RunDesigner(&DesignNewRace); });
  connect(editCmd_, &QPushButton::clicked, this, [this] { RunDesigner(&EditExistingRace); });
  // By the time triggered arrives, the click has already flipped the check mark. It is set again
  // from the session afterwards, because the command may have failed and RunCommand does not pass
  // the failure on.
  connect(menuOptionsNormalize_, &QAction::triggered, this, [this] {
    RunCommand("Race Normalization", [this] { ToggleNormalize(session_); });
    menuOptionsNormalize_->setChecked(session_.normalize != 0);
  });
  connect(techCmd_, &QPushButton::clicked, this, &MainWindow::ModifyTree);
  connect(applyCmd_, &QPushButton::clicked, this,
          [this] { RunCommand("Apply", [this] { ApplyToChosenSavedGame(session_); }); });
  connect(menuHelpContents_, &QAction::triggered, this, [this] { OpenHelp().ShowContents(); });
  connect(menuHelpSearch_, &QAction::triggered, this, [this] { OpenHelp().ShowSearch(); });
  connect(menuHelpHow_, &QAction::triggered, this, [this] { OpenHelp().ShowHowToUse(); });
  connect(menuHelpDataFolder_, &QAction::triggered, this, &MainWindow::OpenDataFolder);
  connect(menuHelpAbout_, &QAction::triggered, this, &MainWindow::ShowAbout);
  connect(closeCmd_, &QPushButton::clicked, this, &QWidget::close);
  connect(menuFileExit_, &QAction::triggered, this, &QWidget::close);
}

// Reads the settings outside a command. While a warning is up, events still arrive and could call
// this again; the flag turns such calls away, so warnings do not pile up. It is cleared after a
// caught failure too, or no later change would be read.
void MainWindow::Reread() {
  if (rereading_) return;  // a warning of the last reading is still up
  rereading_ = true;
  try {
    RereadSettings(session_, Rows());
    menuOptionsNormalize_->setChecked(session_.normalize != 0);
  } catch (const std::exception& e) {
    session_.ws.ui.Warn("Settings", e.what());
  }
  rereading_ = false;
}

// The file is replaced by a rename when written: the folder is watched too, and
// the file is watched again after each change.
void MainWindow::WatchSettings() {
  const auto file = ToQString(PathToUtf8(session_.settings.path()));
  const auto folder = ToQString(PathToUtf8(session_.settings.path().parent_path()));
  settingsWatcher_ = new QFileSystemWatcher(this);
  // Captures the two paths by value, since the timer's connection keeps a copy of this function
  // long after WatchSettings has returned.
  const auto watch = [this, file, folder] {
    // The watcher drops a file that is removed or renamed away, so its own list tells whether the
    // file must be added again. A file that does not exist cannot be watched; the watch on the
    // folder notices when it appears.
    if (!settingsWatcher_->files().contains(file) && IsRegularFile(session_.settings.path())) {
      settingsWatcher_->addPath(file);
    }
    if (!settingsWatcher_->directories().contains(folder)) settingsWatcher_->addPath(folder);
  };
  watch();
  // Many changes at once (a command's writes) are read once, after they are done.
  auto* settle = new QTimer(this);
  settle->setSingleShot(true);
  // With an interval of zero the timer fires once control is back in the event loop. Each notice
  // restarts it, so three notices in a row lead to one reading.
  settle->setInterval(0);
  connect(settle, &QTimer::timeout, this, [this, watch] {
    // Done before the early return below, so that a change that is not read now does not end the
    // watching.
    watch();
    // A modal window usually means that a command is under way, and rereading would change the
    // session beneath it. Nothing is lost by waiting, as RunCommand rereads before its work.
    if (!isVisible() || QApplication::activeModalWidget() != nullptr) return;  // the next command reads them
    Reread();
    emit SettingsFileRead();
  });
  // Both signals carry a path, while start also has a form that takes an interval; qOverload picks
  // the one without arguments.
  connect(settingsWatcher_, &QFileSystemWatcher::fileChanged, settle, qOverload<>(&QTimer::start));
  connect(settingsWatcher_, &QFileSystemWatcher::directoryChanged, settle, qOverload<>(&QTimer::start));
}

// Runs a command on fresh settings, so that changes made to the file outside the window count. If
// the reading fails, the work is not started. The work is finished, or has failed, when this
// returns, which is why callers may hand in functions that capture their locals by reference.
// Failures derived from std::exception end here as a warning, so a caller cannot tell them from
// success.
void MainWindow::RunCommand(const char* title, const std::function<void()>& work) {
  try {
    RereadSettings(session_, Rows());
    menuOptionsNormalize_->setChecked(session_.normalize != 0);
    work();  // each command takes the data folder's lock once the player has answered
  } catch (const std::exception& e) {
    // The work may have failed with the hourglass on; it is taken away before the warning asks for
    // a click.
    session_.ws.ui.Hourglass(false);
    session_.ws.ui.Warn(title, e.what());
  }
}

EditTechTree MainWindow::TreeEditor() {
  // The editor belongs to the window it is opened from: the designer, modal over
  // this one, asks for it for a race's own tree.
  return [this](TechTreeBlock& tree) {
    // Looked up when the editor opens, not when TreeEditor is called, as the designer's window
    // does not exist yet at that time. The returned function captures this and must not outlive
    // the window.
    auto* modal = QApplication::activeModalWidget();
    EditTechTreeModal(modal != nullptr ? modal : this, session_.ws.ui, tree);
  };
}

void MainWindow::ModifyTree() {
  RunCommand("Modify Tree", [this] {
    ModifyDefaultTree(session_.ws, session_.defaultTree, TreeEditor());
    // Reached only when the editing did not throw; the comment is part of the tree, so it may have
    // changed with it.
    defTechLabel_->SetFullText(ToQString(TechComment(session_.defaultTree)));
  });
}

void MainWindow::ExportRaces() {
  RunCommand(kExportTitle, [this] {
    if (!AskAboutExportCautions(session_)) return;
    // The function is called on the spot to give the status window a scope of its own: it is
    // destroyed as the outcome is returned. If the export throws, it is gone before RunCommand
    // warns.
    const auto outcome = [this] {
      ExportStatus status(this, session_.ws.ui);
      return ExportRacesCommand(session_);
    }();
    ShowExportOutcome(session_.ws.ui, outcome);  // with the status window closed
  });
}

// The race table then holds the game's own races; the rows show them at once.
void MainWindow::ExtractRaces() {
  RunCommand("Extract Races", [this] { ExtractRacesIntoSlots(session_); });
  // Stands outside the command, so the rows are redrawn after a failure too and show whatever the
  // session then holds.
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) DisplayRace(slot);
}

// The two designer buttons differ only in the function passed as open. It gets the tree editor as
// a callback, so the designer can edit a race's own tree through this window.
void MainWindow::RunDesigner(void (*open)(const DesignerContext&, UserInterface&, const EditTechTree&, QWidget*)) {
  RunCommand("Race Designer", [&] { open(session_.Designer(), session_.ws.ui, TreeEditor(), this); });
  Reread();  // a race saved there may be one that a slot uses
}

void MainWindow::OpenDataFolder() {
  const auto& folder = session_.ws.dataDir;
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(PathToUtf8(folder))))) {
    session_.ws.ui.Warn("Open Data Folder",
                        "The file manager could not be started to show the data folder " + Quoted(folder) + ".");
  }
}

// Opened by a Help command or by F1.
HelpWindow* MainWindow::Help() const {
  // OpenHelp remembers the window in help_, but the help key makes it through HelpOf without
  // telling this class. The search among the children finds that one; the result is null if help
  // was never opened.
  return help_ ? help_.data() : findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

RaceLibraryWindow* MainWindow::OpenLibrary() {
  // The window is made once and then shown again, so a second call brings the same library to the
  // front.
  if (!library_) {
    // What the library asks for is answered over the library.
    const auto owner = [this]() -> QWidget* { return library_ ? static_cast<QWidget*>(library_) : this; };
    RaceLibraryActions actions{[this, owner](std::size_t slot, const std::string& file) {
                                 const DialogOwner dialogs(session_.ws.ui, owner());
                                 UseRaceFile(slot, file);
                               },
                               [this](const std::string& file) { EditRaceFile(file); },
                               [this, owner](const char* title, const std::function<void()>& work) {
                                 // Declared outside RunCommand, so it is still in force when
                                 // RunCommand warns: a failure is reported over the library as
                                 // well.
                                 const DialogOwner dialogs(session_.ws.ui, owner());
                                 RunCommand(title, [&] {
                                   // Held until the work returns, so the whole of the library's
                                   // change happens under it.
                                   const auto writing = session_.ws.Writing();
                                   work();
                                 });
                               }};
    library_ = new RaceLibraryWindow(session_, std::move(actions), this);
  }
  library_->show();
  library_->raise();
  library_->activateWindow();
  return library_;
}

void MainWindow::UseRaceFile(std::size_t slot, const std::string& file) {
  RunCommand("Select Race", [&] { PutRaceInSlot(session_, slot, file, Rows()); });
}

void MainWindow::EditRaceFile(const std::string& file) {
  // The qualified name is needed: inside the class, plain EditRaceFile means this method, which
  // hides the free function.
  RunCommand("Race Designer",
             [&] { vh::ui::EditRaceFile(session_.Designer(), session_.ws.ui, TreeEditor(), this, file); });
  Reread();  // a race saved there may be one that a slot uses
}

// The smallest rectangle around the slot's six widgets, in the window's coordinates. It is
// computed at each call because scrolling and resizing move the rows. The slot must be below
// kSlotCount, as rows_ is not checked here.
QRect MainWindow::SlotArea(std::size_t slot) const {
  const auto& row = rows_[slot];
  QRect area;
  for (const QWidget* widget : {static_cast<const QWidget*>(row.select), static_cast<const QWidget*>(row.portrait),
                                static_cast<const QWidget*>(row.name), static_cast<const QWidget*>(row.replaces),
                                static_cast<const QWidget*>(row.attributes), static_cast<const QWidget*>(row.score)}) {
    // Uniting with the empty rectangle of the first round gives the widget's own rectangle.
    area = area.united(QRect(widget->mapTo(this, QPoint(0, 0)), widget->size()));
  }
  return area;
}

// Takes a point in the window's coordinates, as the drag events give it. A point beside the rows
// yields no slot, which the callers treat as a place where nothing can be dropped.
std::optional<std::size_t> MainWindow::SlotAt(const QPoint& pos) const {
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (SlotArea(slot).contains(pos)) return slot;
  }
  return std::nullopt;
}

void MainWindow::MarkDrop(std::optional<std::size_t> slot) {
  // Made at the first drag. It is a child of the window and in no layout, so it can lie over any
  // row without moving the others.
  if (!dropMarker_) {
    dropMarker_ = new QFrame(this);
    dropMarker_->setObjectName("DropMarker");
    dropMarker_->setAccessibleName("Where the race will go");
    dropMarker_->setFrameStyle(QFrame::Box | QFrame::Plain);
    dropMarker_->setLineWidth(2);
    dropMarker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  if (!slot) {
    dropMarker_->hide();
    return;
  }
  // The frame stands a little outside the row: an area of 600 x 28 gets a marker of 606 x 32.
  dropMarker_->setGeometry(SlotArea(*slot).adjusted(-3, -2, 3, 2));
  dropMarker_->show();
  // The marker must lie above the central widget, which fills the same space.
  dropMarker_->raise();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // The position does not matter yet: without an accepted enter event no move events would follow,
  // and those decide slot by slot.
  if (!DraggedRaceFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  const auto slot = SlotAt(event->position().toPoint());
  if (slot && !DraggedRaceFiles(event->mimeData()).empty()) {
    event->acceptProposedAction();
    MarkDrop(slot);
  } else {
    // Refusing here makes the pointer show that a drop has no effect, and the marker of the last
    // slot goes away.
    event->ignore();
    MarkDrop(std::nullopt);
  }
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent* event) {
  MarkDrop(std::nullopt);
  QMainWindow::dragLeaveEvent(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
  // A drop is not followed by a leave event, so the marker has to be hidden here, before the paths
  // that return early.
  MarkDrop(std::nullopt);
  const auto slot = SlotAt(event->position().toPoint());
  const auto files = DraggedRaceFiles(event->mimeData());
  if (!slot || files.empty()) {
    event->ignore();
    return;
  }
  // The drop is answered before the race is read, since that may put up a warning and wait for the
  // player.
  event->acceptProposedAction();
  // One slot takes one race: when several files are dropped, the first is used and the rest are
  // ignored.
  UseRaceFile(*slot, files.front());
}

HelpWindow& MainWindow::OpenHelp() {
  help_ = &HelpOf(this);
  return *help_;
}

void MainWindow::ShowAbout() {
  SplashWindow about(this);
  about.ShowAsAbout();
}

// Exit, Close and the close box end the program at once: nothing is saved, nothing is asked,
// and the help window goes with it.
void MainWindow::closeEvent(QCloseEvent* event) {
  // Asks Help() and not help_, so that a help window opened with the key is closed as well.
  if (auto* help = Help()) help->close();
  if (library_) library_->close();
  event->accept();
}

// Builds the rows with sample texts and stores their widgets in rows_, where DisplayRace, SlotArea
// and ShowPortrait expect them. The texts are replaced once a race is displayed.
QWidget* MainWindow::BuildRacesFrame() {
  auto* frame = new QGroupBox("Current Game Races");
  frame->setObjectName("RacesFrame");
  frame->setFont(SansFont(9.75, true));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(0);  // the portraits' frames keep the rows apart
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    auto& row = rows_[n];
    row.select = MakeButton(SelectRaceCaption(n), IndexedName("SelectRaceCmd", n));
    row.select->setFixedSize(24, 24);
    row.portrait = new QLabel;
    row.portrait->setObjectName(IndexedName("PortraitPic", n));
    row.portrait->setFrameShape(QFrame::Box);
    // The frame takes one pixel on each side: a portrait of 22 x 26 needs a label of 24 x 28.
    row.portrait->setFixedSize(kPortraitSize + QSize(2, 2));
    row.portrait->setAlignment(Qt::AlignCenter);
    row.name = MakeLabel("Race Name", IndexedName("RaceNameLabel", n), SansFont(8.25, true));
    // Room for the longest name: 20 of the widest characters.
    row.name->setMinimumWidth(
        QFontMetrics(row.name->font()).horizontalAdvance(QString(static_cast<int>(kRaceNameWidth) - 1, 'W')));
    row.replaces = MakeLabel("(" + ToQString(std::string(kBuiltInRaceNames[n])) + ")", IndexedName("ReplLabel", n),
                             SansFont(8.25));
    // The classic green (0, 128, 0) reads at 2.8:1 on the grey; this one at 4.6:1.
    SetTextColour(row.replaces, kReplacedRaceGreen);
    row.attributes = new AttributesLabel;
    row.attributes->setText("Race Attributes");
    row.attributes->setObjectName(IndexedName("RaceAttrLabel", n));
    row.attributes->setFont(ArialFont(6.75));
    // Reserves two lines even for a short text, so the rows keep their height when races change.
    row.attributes->setMinimumHeight(2 * QFontMetrics(row.attributes->font()).lineSpacing());
    row.score = MakeLabel("100%", IndexedName("ScoreLabel", n), SansFont(8.25, true));
    row.score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.score->setMinimumWidth(50);
    const int r = static_cast<int>(n);
    grid->addWidget(row.select, r, 0);
    grid->addWidget(row.portrait, r, 1);
    grid->addWidget(row.name, r, 2);
    grid->addWidget(row.replaces, r, 3);
    grid->addWidget(row.attributes, r, 4);
    grid->addWidget(row.score, r, 5);
    // The slot number is captured by value, because the loop's variable is gone when the button is
    // clicked.
    connect(row.select, &QPushButton::clicked, this, [this, n] { emit SelectRaceClicked(n); });
  }
  (new QVBoxLayout(frame))->addLayout(grid);
  return frame;
}

// Makes the buttons and leaves their signals to ConnectCommands. The layout has no parent yet; the
// constructor adds it to its own, which then places the buttons in the window.
QLayout* MainWindow::BuildRaceCommands() {
  auto* buttons = new QHBoxLayout;
  designCmd_ = MakeButton("Design a &New Race...", "DesignCmd");
  editCmd_ = MakeButton("&Edit an Existing Race...", "EditCmd");
  exportCmd_ = MakeButton("E&xport Races!", "ExportCmd", true);
  buttons->addWidget(designCmd_);
  buttons->addWidget(editCmd_);
  libraryCmd_ = MakeButton("Race &Library...", "LibraryCmd");
  buttons->addWidget(libraryCmd_);
  buttons->addWidget(exportCmd_);
  return buttons;
}

QWidget* MainWindow::BuildTechFrame() {
  auto* frame = new QGroupBox("Default Technology Tree");
  frame->setObjectName("TechFrame");
  frame->setFont(SansFont(9.75, true));
  techCmd_ = MakeButton("Modify &Tree...", "TechCmd");
  // The comment holds up to 80 characters: the label shows what fits, never widening the window.
  defTechLabel_ = new ElidedLabel("DefTechLabel");
  defTechLabel_->setFont(SansFont(8.25, true));
  defTechLabel_->SetFullText("Default Technology Comment");
  defTechLabel_->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(9, 3, 9, 3);  // a row of its own, as low as its button
  layout->addWidget(techCmd_);
  layout->addWidget(defTechLabel_, 1);
  return frame;
}

void MainWindow::BuildMenus() {
  const auto item = [](QMenu* menu, const char* caption, const char* name) {
    auto* action = menu->addAction(caption);
    // The menu owns the action, so the member pointers stay valid as long as the menu does. The
    // object name identifies the action apart from its caption.
    action->setObjectName(name);
    return action;
  };
  auto* file = menuBar()->addMenu("&File");
  menuFileGameDir_ = item(file, "Set &Game Directory...", "MenuFileGameDir");
  menuFileExtract_ = item(file, "&Extract Races", "MenuFileExtract");
  menuFileLibrary_ = item(file, "Race &Library...", "MenuFileLibrary");
  menuFileRestore_ = item(file, "&Restore Game Files...", "MenuFileRestore");
  menuFileRestoreSave_ = item(file, "Restore &Saved Game...", "MenuFileRestoreSave");
  file->addSeparator();
  menuFileExit_ = item(file, "E&xit", "MenuFileExit");
  // Each platform's own keys: Ctrl+Q on Linux and macOS; none on Windows, whose
  // windows close on Alt+F4.
  menuFileExit_->setShortcuts(QKeySequence::Quit);

  auto* options = menuBar()->addMenu("&Options");
  menuOptionsNormalize_ = item(options, "Race &Normalization", "MenuOptionsNormalize");
  // Has to be set before the constructor shows the stored setting, since an action that is not
  // checkable takes no check mark.
  menuOptionsNormalize_->setCheckable(true);

  auto* help = menuBar()->addMenu("&Help");
  menuHelpContents_ = item(help, "&Contents", "MenuHelpContents");
  menuHelpSearch_ = item(help, "&Search for Help on...", "MenuHelpSearch");
  menuHelpHow_ = item(help, "&How to Use Help", "MenuHelpHow");
  menuHelpDataFolder_ = item(help, "Open &Data Folder", "MenuHelpDataFolder");
  help->addSeparator();
  menuHelpAbout_ = item(help, "&About Varnex Holl", "MenuHelpAbout");
}

// The function captures this, so whoever receives it must not keep it beyond the window's life.
DisplaySlot MainWindow::Rows() {
  return [this](std::size_t slot) { DisplayRace(slot); };
}

// The qualification selects the free function; without it the method would find itself.
void MainWindow::LoadAllRaces() { vh::LoadAllRaces(session_, Rows()); }

void MainWindow::DisplayRace(std::size_t slot) {
  // at() throws for a slot out of range, and so also protects the unchecked access to rows_ in the
  // next line.
  const auto& race = session_.races.at(slot);
  auto& shown = rows_[slot];
  if (race.Version == 0 && race.RaceName[0] == 0) {
    // No race was ever read into the slot: nothing to show, rather than the picks of an empty record.
    shown.name->clear();
    shown.attributes->clear();
    shown.score->clear();
    shown.portrait->clear();
    return;
  }
  std::int16_t score = 0;
  // Gives two results: the text is returned, and the score is written to the variable passed in. A
  // score of 85 is shown as "85%".
  const auto summary = DescribePicks(race.Picks, score);
  auto& row = rows_[slot];
  row.name->setText(ToQString(FixedTextToString(race.RaceName)));
  row.attributes->setText(ToQString(summary));
  row.score->setText(QString::number(score) + "%");
  ShowPortrait(slot);
}

void MainWindow::ShowPortrait(std::size_t slot) {
  auto* label = rows_[slot].portrait;
  const auto portrait =
      SlotPortrait(session_.ws, session_.palettes.game, slot, session_.races.at(slot), session_.raceFolders.at(slot));
  // Without a portrait the label is emptied, or the picture of the slot's previous race would stay
  // beside the new name.
  if (!portrait) {
    label->clear();
    return;
  }
  // The pixels are indexes into the game's palette, which gives them their colours. Scaling keeps
  // the proportions: a portrait of 76 x 88 comes out at 22 x 26 and fills the label inside its
  // frame.
  label->setPixmap(QPixmap::fromImage(ToQImage(*portrait, session_.palettes.game))
                       .scaled(kPortraitSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace vh::ui
