// The race library window: every race file of the data folder and of the
// folders the player adds, one row each, filtered, sorted and counted; files
// that are not race files listed apart with the reason; two races selected
// compared pick by pick. A worker thread reads the files and the rows fill in
// as they come; the folders are watched, so a race saved elsewhere appears by
// itself. The reading, filtering, sorting and comparing are the core's
// (shell/RaceLibraryScan.h, shell/RaceLibrary.h, shell/RaceComparison.h); the
// rows are RaceLibraryModel's, the comparison RaceComparisonPane's.
#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/RaceLibrary.h"
#include "shell/RaceLibraryScan.h"
#include "shell/Session.h"

class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace vh::ui {

class RaceComparisonPane;
class RaceLibraryModel;

// What the window asks of the main window.
struct RaceLibraryActions {
  // Puts the race file into the slot, as the slot button does.
  std::function<void(std::size_t slot, const std::string& file)> useInSlot;
  // Opens the race designer on the race file.
  std::function<void(const std::string& file)> edit;
  // Runs work that writes the settings under the data folder's lock, reporting a failure under title.
  std::function<void(const char* title, const std::function<void()>& work)> run;
};

class RaceLibraryWindow : public QWidget {
  Q_OBJECT

 public:
  RaceLibraryWindow(Session& session, RaceLibraryActions actions, QWidget* parent = nullptr);
  // Stops the worker between two files and waits for it.
  ~RaceLibraryWindow() override;

  // True while the worker reads files.
  bool Scanning() const { return scan_.Scanning(); }

  // Reads every folder again.
  void Rescan();
  // Adds a folder to the library (stored in the settings) and reads it.
  void AddFolder(const std::filesystem::path& folder);

 signals:
  // The worker has read every folder it was given.
  void ScanFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc closes the window, as Close does.
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // What reaches the window's thread of a batch the worker read.
  struct Delivered {
    LibraryBatch batch;
    QHash<QString, QImage> portraits;  // made on the worker
  };
  RaceLibraryScan::Delivery DeliverToWindow();
  QLayout* BuildFilterRow();
  QWidget* BuildRaceList();
  QWidget* BuildUnreadable();
  QWidget* BuildFolders();
  QWidget* BuildCommands();
  void KeepChoiceAcrossRefreshes();
  void TakeBatch(Delivered delivered);
  void FinishScan(unsigned scan);
  void FolderChanged(const QString& folder);
  // Whether the folder in that row of the list is one the player added.
  bool Removable(int row) const;
  void ShowFolders();
  void ShowCount();
  void ShowUnreadable();
  void ShowComparison();
  void ShowChoice();
  std::vector<std::string> SelectedFiles() const;
  void UseSelected();
  void EditSelected();
  void AskAndAddFolder();
  void RemoveChosenFolder();

  Session& session_;
  RaceLibraryActions actions_;
  LibrarySources sources_;
  std::size_t slotFolders_ = 0;  // the last folders listed, those of the slots' race files
  RaceLibraryScan scan_;
  RaceLibraryModel* model_ = nullptr;

  QLineEdit* filterInput_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QTableView* raceList_ = nullptr;
  QTreeWidget* unreadableList_ = nullptr;
  QLabel* unreadableLabel_ = nullptr;
  RaceComparisonPane* comparison_ = nullptr;
  QListWidget* folderList_ = nullptr;
  QComboBox* slotList_ = nullptr;
  QPushButton* useCmd_ = nullptr;
  QPushButton* editCmd_ = nullptr;
  QPushButton* addFolderCmd_ = nullptr;
  QPushButton* removeFolderCmd_ = nullptr;
  QPushButton* closeCmd_ = nullptr;
  QFileSystemWatcher* watcher_ = nullptr;
};

// The race files among the URLs of a drag (from the library or a file manager).
std::vector<std::string> DraggedRaceFiles(const QMimeData* mime);

}  // namespace vh::ui
