// The main window: the thirteen race slots and every command of the program,
// over the session of the run. Its commands hand off to the core at once
// (shell/MainWindowCommands.h and the game, tree and designer procedures).
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "race/RaceTable.h"
#include "shell/MainWindowCommands.h"
#include "techtree/DefaultTechTree.h"

class QAction;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QLayout;
class QPushButton;

namespace vh::ui {

class ElidedLabel;
class HelpWindow;
class RaceLibraryWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The window loads hidden: centred, the default tree's comment shown, the
  // normalization check mark set from the session.
  explicit MainWindow(Session& session, QWidget* parent = nullptr);

  // Refreshes the row of a slot from the race table: name, attribute summary, score.
  void DisplayRace(std::size_t slot);
  // Reloads all thirteen slots from the race files the settings name.
  void LoadAllRaces();
  // Shows what the settings hold now (RereadSettings): run before every command
  // and whenever the settings file changes.
  void Reread();

  // "Race &Library...": shows the race library window, opening it when it is not open.
  RaceLibraryWindow* OpenLibrary();
  // The slot button's command with the file already chosen (the race library, a drop).
  void UseRaceFile(std::size_t slot, const std::string& file);
  // The race designer on the race file, then every slot reloaded.
  void EditRaceFile(const std::string& file);
  // The slot whose row is at pos (in the window's coordinates); none between rows.
  std::optional<std::size_t> SlotAt(const QPoint& pos) const;

 signals:
  void SelectRaceClicked(std::size_t slot);
  // The rows show what a change of the settings file made them.
  void SettingsFileRead();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A race file dragged onto a slot row (from the library or a file manager) goes into that slot.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;

 private:
  struct Row {
    QPushButton* select = nullptr;
    QLabel* portrait = nullptr;
    QLabel* name = nullptr;
    QLabel* replaces = nullptr;
    QLabel* attributes = nullptr;
    QLabel* score = nullptr;
  };
  QWidget* BuildRacesFrame();
  QLayout* BuildRaceCommands();  // the commands on the slots, below them
  QWidget* BuildTechFrame();
  void BuildMenus();
  void ConnectCommands();
  void ShowPortrait(std::size_t slot);
  // The part of the window a slot's row takes, in the window's coordinates.
  QRect SlotArea(std::size_t slot) const;
  // A frame around the row a drag would drop into; none hides it.
  void MarkDrop(std::optional<std::size_t> slot);
  // What the core calls to refresh a row.
  DisplaySlot Rows();
  // Runs a command's work; a failure that its procedures pass up is reported under the title.
  // The settings are read again first, so the command works on what they hold now.
  void RunCommand(const char* title, const std::function<void()>& work);
  void WatchSettings();
  void ModifyTree();
  void ExportRaces();
  void ExtractRaces();
  // Shows the race designer through one of its entry points, then reloads every slot,
  // since a race saved there may be one that a slot uses.
  void RunDesigner(void (*open)(const DesignerContext&, UserInterface&, const EditTechTree&, QWidget*));
  // Shows the tree editor modally on a tree, over this window.
  EditTechTree TreeEditor();
  HelpWindow& OpenHelp();
  // The window's help window, once a Help command or F1 has opened it.
  HelpWindow* Help() const;
  void ShowAbout();
  // Shows the data folder in the system's file manager (on Windows in the hidden AppData).
  void OpenDataFolder();

  Session& session_;
  QPointer<HelpWindow> help_;
  QPointer<RaceLibraryWindow> library_;
  QFileSystemWatcher* settingsWatcher_ = nullptr;
  bool rereading_ = false;

  std::array<Row, kSlotCount> rows_;
  QFrame* dropMarker_ = nullptr;
  ElidedLabel* defTechLabel_ = nullptr;
  QPushButton* designCmd_ = nullptr;
  QPushButton* editCmd_ = nullptr;
  QPushButton* libraryCmd_ = nullptr;
  QPushButton* exportCmd_ = nullptr;
  QPushButton* techCmd_ = nullptr;
  QPushButton* applyCmd_ = nullptr;
  QPushButton* closeCmd_ = nullptr;
  QAction* menuFileGameDir_ = nullptr;
  QAction* menuFileExtract_ = nullptr;
  QAction* menuFileLibrary_ = nullptr;
  QAction* menuFileRestore_ = nullptr;
  QAction* menuFileRestoreSave_ = nullptr;
  QAction* menuFileExit_ = nullptr;
  QAction* menuOptionsNormalize_ = nullptr;
  QAction* menuHelpContents_ = nullptr;
  QAction* menuHelpSearch_ = nullptr;
  QAction* menuHelpHow_ = nullptr;
  QAction* menuHelpDataFolder_ = nullptr;
  QAction* menuHelpAbout_ = nullptr;
};

// The colour of the "(Alkari)" ... "(Trilarian)" labels.
inline const QColor kReplacedRaceGreen(0, 90, 0);

// The captions of the slot buttons: "&1" ... "&9", "&A" ... "&D".
QString SelectRaceCaption(std::size_t slot);

}  // namespace vh::ui
