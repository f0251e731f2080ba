/*
 * Lists the race files of a set of folders and passes the chosen one to a slot or the designer
 * through the callbacks in actions_. Rescan collects the folders and starts the scan, whose worker
 * reports back through DeliverToWindow; TakeBatch and FinishScan then run on the window's thread.
 * The model refers straight to the scan's races, so Rescan and TakeBatch change them inside the
 * model's Update. Each such reset would lose the selection, which KeepChoiceAcrossRefreshes saves
 * and restores by file path. sources_ holds the folders in the order shown, those of the slots'
 * race files last, and several methods count on that order.
 */
#include "shell/ui/RaceLibraryWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <set>

#include "base/FileKinds.h"
#include "base/PathText.h"
#include "base/ui/Colours.h"
#include "base/ui/Controls.h"
#include "base/ui/QtUserInterface.h"
#include "base/ui/ScreenFit.h"
#include "race/RaceFolderScan.h"
#include "shell/ui/RaceComparisonPane.h"
#include "shell/ui/RaceLibraryModel.h"

namespace vh::ui {
namespace {

std::filesystem::path PathOf(const QString& text) { return PathFromUtf8(FromQString(text)); }

}  // namespace

// Picks the race files out of a drag by their extension, without opening them. Other files and
// URLs that are not local are passed over, and a null mime or one without URLs gives an empty
// list.
std::vector<std::string> DraggedRaceFiles(const QMimeData* mime) {
  std::vector<std::string> files;
  if (!mime || !mime->hasUrls()) return files;
  for (const auto& url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    // Qt names local files with forward slashes on every platform.
    const auto file = QDir::toNativeSeparators(url.toLocalFile());
    if (HasRaceFileExtension(PathOf(file))) files.push_back(FromQString(file));
  }
  return files;
}

// The order of the steps matters. session_ has to be set before scan_, since DeliverToWindow reads
// the palette from it; the model has to exist before the list that shows it; and Rescan comes
// last, because it fills the folder list, the labels and the watcher.
RaceLibraryWindow::RaceLibraryWindow(Session& session, RaceLibraryActions actions, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      actions_(std::move(actions)),
      scan_(session.palettes.game, DeliverToWindow()) {
  setObjectName("RaceLibraryWindow");
  setWindowTitle("Race Library");
  // The window deletes itself once closed, so whoever keeps a pointer to it needs a guarded one,
  // such as the main window's QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setAcceptDrops(true);
  UseClassicColours(this);
  model_ = new RaceLibraryModel(scan_.Races(), this);

  comparison_ = new RaceComparisonPane;
  auto* below = new QSplitter(Qt::Horizontal);
  below->addWidget(comparison_);
  below->addWidget(BuildUnreadable());
  below->setStretchFactor(0, 3);
  below->setStretchFactor(1, 2);
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(BuildRaceList());
  split->addWidget(below);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* left = new QVBoxLayout;
  left->addLayout(BuildFilterRow());
  left->addWidget(split, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(BuildFolders());
  right->addWidget(BuildCommands());
  right->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &RaceLibraryWindow::FolderChanged);
  KeepChoiceAcrossRefreshes();
  OpenWithinScreen(this, QSize(1200, 700));
  ShowComparison();
  Rescan();
}

// The worker's batches reach the window's thread queued, with their portraits
// made into images on the worker.
RaceLibraryScan::Delivery RaceLibraryWindow::DeliverToWindow() {
  // Copied into the callback, so that the worker does not read the session while the window's
  // thread uses it.
  const auto palette = session_.palettes.game;
  return {
      [this, palette](LibraryBatch batch) {
        // Shared, so that the queued call carries a pointer and not copies of the batch and its
        // images; TakeBatch gets the contents moved out.
        auto delivered = std::make_shared<Delivered>();
        for (const auto& portrait : batch.portraits) {
          delivered->portraits.insert(PathText(portrait.bitmap), RowPortrait(portrait, palette));
        }
        delivered->batch = std::move(batch);
        // Queued on the window as receiver: Qt drops calls still waiting when the window is
        // destroyed.
        QMetaObject::invokeMethod(
            this, [this, delivered] { TakeBatch(std::move(*delivered)); }, Qt::QueuedConnection);
      },
      [this](unsigned scan) {
        // Queued like the batches, so it arrives after those that the same thread posted earlier.
        QMetaObject::invokeMethod(
            this, [this, scan] { FinishScan(scan); }, Qt::QueuedConnection);
      },
  };
}

QLayout* RaceLibraryWindow::BuildFilterRow() {
  filterInput_ = new QLineEdit;
  filterInput_->setObjectName("FilterInput");
  filterInput_->setPlaceholderText("Name, homeworld or attributes, such as Telepathic");
  filterInput_->setClearButtonEnabled(true);
  countLabel_ = new QLabel;
  countLabel_->setObjectName("CountLabel");
  auto* filterLabel = new QLabel("&Filter:");
  filterLabel->setBuddy(filterInput_);
  auto* row = new QHBoxLayout;
  row->addWidget(filterLabel);
  row->addWidget(filterInput_, 1);
  row->addWidget(countLabel_);
  // Filters at every keystroke; the count follows, as it shows how many rows are left.
  connect(filterInput_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_->SetFilter(text);
    ShowCount();
  });
  return row;
}

QWidget* RaceLibraryWindow::BuildRaceList() {
  raceList_ = new QTableView;
  raceList_->setObjectName("RaceList");
  raceList_->setModel(model_);
  raceList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  raceList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  raceList_->setSortingEnabled(true);
  // Turning sorting on already sorts by whatever section the header has, so the wanted order is
  // set after it. This also calls the model's sort, which keeps header and rows in step.
  raceList_->sortByColumn(static_cast<int>(LibraryColumn::Name), Qt::AscendingOrder);
  raceList_->setDragEnabled(true);
  // Rows can be dragged out, but the list takes no drops; those go to the window, which adds
  // folders.
  raceList_->setDragDropMode(QAbstractItemView::DragOnly);
  raceList_->setWordWrap(false);
  raceList_->verticalHeader()->hide();
  raceList_->verticalHeader()->setDefaultSectionSize(kLibraryPortraitSize.height() + 4);
  raceList_->setIconSize(kLibraryPortraitSize);
  raceList_->horizontalHeader()->setStretchLastSection(true);
  raceList_->setColumnWidth(static_cast<int>(LibraryColumn::Portrait),
                            raceList_->horizontalHeader()->fontMetrics().horizontalAdvance("Portrait") + 24);
  raceList_->setColumnWidth(static_cast<int>(LibraryColumn::Name), 150);
  raceList_->setColumnWidth(static_cast<int>(LibraryColumn::Summary), 320);
  // setModel gives the view its selection model, so this connection has to come after it.
  connect(raceList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &RaceLibraryWindow::ShowComparison);
  connect(raceList_, &QAbstractItemView::activated, this, &RaceLibraryWindow::UseSelected);
  return raceList_;
}

QWidget* RaceLibraryWindow::BuildUnreadable() {
  unreadableLabel_ = new QLabel;
  unreadableLabel_->setObjectName("UnreadableLabel");
  unreadableList_ = new QTreeWidget;
  unreadableList_->setObjectName("UnreadableList");
  unreadableList_->setHeaderLabels({"File", "Why it cannot be read"});
  unreadableList_->setRootIsDecorated(false);
  auto* frame = new QGroupBox("Files That Are Not Race Files");
  frame->setObjectName("UnreadableFrame");
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(unreadableLabel_);
  layout->addWidget(unreadableList_);
  return frame;
}

QWidget* RaceLibraryWindow::BuildFolders() {
  auto* frame = new QGroupBox("Folders");
  frame->setObjectName("FoldersFrame");
  folderList_ = new QListWidget;
  folderList_->setObjectName("FolderList");
  // A folder's own name is at the end of its path: what does not fit goes from the middle.
  folderList_->setTextElideMode(Qt::ElideMiddle);
  folderList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Remove Folder starts disabled and is enabled only by the choice of a row that Removable
  // allows.
  addFolderCmd_ = MakeButton("Add Folder...", "AddFolderCmd");
  removeFolderCmd_ = MakeButton("Remove Folder", "RemoveFolderCmd");
  removeFolderCmd_->setEnabled(false);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(folderList_);
  layout->addWidget(addFolderCmd_);
  layout->addWidget(removeFolderCmd_);
  connect(addFolderCmd_, &QPushButton::clicked, this, &RaceLibraryWindow::AskAndAddFolder);
  connect(removeFolderCmd_, &QPushButton::clicked, this, &RaceLibraryWindow::RemoveChosenFolder);
  // The data folder and the folders of the slots' race files are always in the library.
  connect(folderList_, &QListWidget::currentRowChanged, this,
          [this](int row) { removeFolderCmd_->setEnabled(Removable(row)); });
  return frame;
}

QWidget* RaceLibraryWindow::BuildCommands() {
  auto* frame = new QGroupBox("Selected Race");
  frame->setObjectName("CommandsFrame");
  slotList_ = new QComboBox;
  slotList_->setObjectName("SlotList");
  // Items are added in slot order, so the index in the box is the slot number: index 0 reads "Slot
  // 1". UseSelected relies on this.
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    slotList_->addItem("Slot " + QString::number(slot + 1) + " (" + ToQString(std::string(kBuiltInRaceNames[slot])) +
                       ")");
  }
  useCmd_ = MakeButton("&Use in Slot", "UseCmd", true);
  editCmd_ = MakeButton("&Edit...", "EditCmd");
  closeCmd_ = MakeButton("Close", "CloseCmd");
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(slotList_);
  layout->addWidget(useCmd_);
  layout->addWidget(editCmd_);
  layout->addWidget(closeCmd_);
  connect(useCmd_, &QPushButton::clicked, this, &RaceLibraryWindow::UseSelected);
  connect(editCmd_, &QPushButton::clicked, this, &RaceLibraryWindow::EditSelected);
  connect(closeCmd_, &QPushButton::clicked, this, &QWidget::close);
  return frame;
}

// A refresh of the rows (a filter, a sort, a batch read) keeps the races
// selected, the one chosen among them (which Use and Edit take), and the view
// where it was.
void RaceLibraryWindow::KeepChoiceAcrossRefreshes() {
  // Races are remembered by file path, since a filter, a sort or a batch can give the same race
  // another row number. Both handlers below share one copy, which lives as long as their
  // connections.
  struct Kept {
    std::vector<std::string> selected;
    std::string current;
    int scroll = 0;
  };
  auto kept = std::make_shared<Kept>();
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this, kept] {
    kept->selected = SelectedFiles();
    const auto current = raceList_->currentIndex();
    kept->current = current.isValid() ? PathToUtf8(model_->RaceAt(current.row()).file) : "";
    kept->scroll = raceList_->verticalScrollBar()->value();
  });
  // The view connected itself to this signal earlier, in setModel, so it has already cleared its
  // selection when this handler puts it back. For that reason the method must run after
  // BuildRaceList.
  connect(model_, &QAbstractItemModel::modelReset, this, [this, kept] {
    raceList_->verticalScrollBar()->setValue(kept->scroll);
    if (kept->selected.empty() && kept->current.empty()) return;
    const std::set<std::string> files(kept->selected.begin(), kept->selected.end());
    QItemSelection selection;
    QModelIndex current;
    for (int row = 0; row < model_->rowCount(); ++row) {
      const auto file = PathToUtf8(model_->RaceAt(row).file);
      // The range spans every column, because selectedRows reports only rows that are selected
      // across their whole width. A race that the filter hides matches no row and drops out of the
      // selection.
      if (files.count(file)) selection.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
      if (file == kept->current) current = model_->index(row, 0);
    }
    if (current.isValid()) {
      // NoUpdate moves the current row without touching the selection. scrollTo then moves the
      // view only if that row is out of sight, so the restored scroll position otherwise stands.
      raceList_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
      raceList_->scrollTo(current);
    }
    // Selected in one call, so that the comparison is not redrawn for every row.
    raceList_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  });
  // "Use in Slot" and "Edit..." take the chosen race, and wait for one.
  connect(raceList_->selectionModel(), &QItemSelectionModel::currentChanged, this, &RaceLibraryWindow::ShowChoice);
  // A reset clears the current row without sending currentChanged, so the buttons need this signal
  // too. It is connected after the restoring handler and so sees the row that was put back.
  connect(model_, &QAbstractItemModel::modelReset, this, &RaceLibraryWindow::ShowChoice);
  ShowChoice();
}

// Covers a window destroyed without being closed, as when its parent goes: the worker's callbacks
// hold a pointer to this window and must not outlive it.
RaceLibraryWindow::~RaceLibraryWindow() { scan_.Stop(); }

void RaceLibraryWindow::closeEvent(QCloseEvent* event) {
  // The deletion after a close waits for the event loop, so the reading is ended here and not left
  // to the destructor.
  scan_.Stop();
  event->accept();
}

void RaceLibraryWindow::keyPressEvent(QKeyEvent* event) {
  // Only a plain Escape closes the window; a QWidget, unlike a QDialog, does not do so by itself.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Starts the library over from the settings: the running scan is stopped before sources_ is
// replaced, then the watched folders, the rows and the labels are renewed from the new list.
void RaceLibraryWindow::Rescan() {
  scan_.Stop();
  actions_.run("Race Library", [this] { sources_ = LibrarySourcesOf(session_.ws, session_.settings); });
  // When the work above fails, sources_ keeps what it held, which is nothing on the first call.
  // The data folder then serves alone, so row 0 always exists.
  if (sources_.folders.empty()) sources_.folders.push_back(session_.ws.dataDir);
  // How many folders at the end of the list are there for the slots' race files; Removable and
  // AddFolder count back from the end with it.
  slotFolders_ = AddSlotFolders(sources_);
  // Qt warns when it is asked to remove an empty list of paths.
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  for (const auto& folder : sources_.folders) {
    // A folder that does not exist cannot be watched, but it stays in the list shown.
    if (IsDirectory(folder)) watcher_->addPath(PathText(folder));
  }
  // Started inside Update, as a new scan may change the races that the rows point to.
  model_->Update([this] { scan_.Start(sources_); });
  ShowFolders();
  ShowUnreadable();
  ShowCount();
}

// Batches are queued, so one can still arrive after its scan was stopped or another begun. Take
// decides whether it counts; when it does not, its portraits are dropped as well and the labels
// stay as they are.
void RaceLibraryWindow::TakeBatch(Delivered delivered) {
  bool taken = false;
  model_->Update([&] {
    taken = scan_.Take(std::move(delivered.batch));
    // Added within the same Update, so the new rows appear with their portraits at once.
    if (taken) model_->AddPortraits(delivered.portraits);
  });
  if (!taken) return;
  ShowCount();
  ShowUnreadable();
}

void RaceLibraryWindow::FinishScan(unsigned scan) {
  const bool done = scan_.Finish(scan);
  // Refreshed whatever Finish answers, since the caption also depends on whether a scan is
  // running.
  ShowCount();
  if (!done) return;
  // The summary says most of a race: its column is as wide as its longest, the columns after it scroll.
  raceList_->resizeColumnToContents(static_cast<int>(LibraryColumn::Summary));
  emit ScanFinished();
}

void RaceLibraryWindow::FolderChanged(const QString& folder) {
  // The watcher names a folder by the text PathText gave it, which PathOf turns back into a path.
  // This runs outside the model's Update, so the rows change only once a batch reaches TakeBatch.
  scan_.Reread(PathOf(folder));
  ShowCount();
}

bool RaceLibraryWindow::Removable(int row) const {
  // Row 0 and the last slotFolders_ rows are fixed. With five folders, two of them for slots, rows
  // 1 and 2 can be removed; the -1 of an empty choice fails the first test.
  return row > 0 && row < static_cast<int>(sources_.folders.size() - slotFolders_);
}

void RaceLibraryWindow::ShowFolders() {
  folderList_->clear();
  for (const auto& folder : sources_.folders) {
    folderList_->addItem(PathText(folder));
    const int row = folderList_->count() - 1;
    // Row 0 is fixed too, but not on account of a slot, so it gets no such note.
    folderList_->item(row)->setToolTip(row > 0 && !Removable(row) ? PathText(folder) + "\nHolds a slot's race file"
                                                                  : PathText(folder));
  }
  // Clearing the list drops the current row, so the button waits for a new choice.
  removeFolderCmd_->setEnabled(false);
}

void RaceLibraryWindow::ShowCount() {
  // Depends on the filter, the races and the scan's state, so call this after a change to any of
  // them.
  countLabel_->setText(
      ToQString(LibraryCountCaption(static_cast<std::size_t>(model_->rowCount()), model_->Total(), scan_.Scanning())));
}

void RaceLibraryWindow::ShowUnreadable() {
  // Rebuilt from the scan's whole list each time, so files that can be read by now disappear from
  // it.
  unreadableList_->clear();
  for (const auto& file : scan_.Unreadable()) {
    auto* item = new QTreeWidgetItem({PathText(file.file), ToQString(file.reason)});
    item->setToolTip(1, ToQString(file.reason));
    unreadableList_->addTopLevelItem(item);
  }
  const auto count = scan_.Unreadable().size();
  unreadableLabel_->setText(count == 0   ? "Every file read is a race file."
                            : count == 1 ? "1 file cannot be read as a race file."
                                         : QString::number(count) + " files cannot be read as race files.");
}

std::vector<std::string> RaceLibraryWindow::SelectedFiles() const {
  std::vector<std::string> files;
  for (const auto& index : raceList_->selectionModel()->selectedRows()) {
    files.push_back(PathToUtf8(model_->RaceAt(index.row()).file));
  }
  return files;
}

void RaceLibraryWindow::ShowComparison() {
  std::vector<const LibraryRace*> selected;
  // The pointers lead into the scan's races and hold only until those change; the pane does not
  // keep them.
  for (const auto& index : raceList_->selectionModel()->selectedRows())
    selected.push_back(&model_->RaceAt(index.row()));
  comparison_->Show(selected);
}

void RaceLibraryWindow::ShowChoice() {
  // Goes by the current row, not the selection: with several races selected, Use and Edit still
  // take exactly one.
  const bool chosen = raceList_->currentIndex().isValid();
  useCmd_->setEnabled(chosen);
  editCmd_->setEnabled(chosen);
}

void RaceLibraryWindow::UseSelected() {
  const auto index = raceList_->currentIndex();
  // Checked here too, because activating a row in the list also leads here without passing through
  // the button.
  if (!index.isValid()) return;
  actions_.useInSlot(static_cast<std::size_t>(slotList_->currentIndex()), PathToUtf8(model_->RaceAt(index.row()).file));
}

void RaceLibraryWindow::EditSelected() {
  const auto index = raceList_->currentIndex();
  if (index.isValid()) actions_.edit(PathToUtf8(model_->RaceAt(index.row()).file));
}

void RaceLibraryWindow::AskAndAddFolder() {
  const DialogOwner dialogs(session_.ws.ui, this);
  const auto answer = session_.ws.ui.PromptDirectory(
      "Add Folder", "Enter the folder of race files to add to the library.", PathToUtf8(session_.ws.dataDir));
  // An empty answer means that no folder was given, and nothing is added.
  if (!answer.empty()) AddFolder(PathFromUtf8(answer));
}

// Adds one folder without a full rescan: it is stored in the settings, put in the list, watched
// and read, while the races already shown stay. A folder whose key matches one in the list is
// passed over, so callers need not check for duplicates.
void RaceLibraryWindow::AddFolder(const std::filesystem::path& folder) {
  if (std::any_of(sources_.folders.begin(), sources_.folders.end(),
                  [&](const auto& known) { return LibraryFolderKey(known) == LibraryFolderKey(folder); })) {
    return;
  }
  // Stays false when the work fails before it returns, so the list does not show a folder that the
  // settings lack.
  bool added = false;
  actions_.run("Add Folder", [&] { added = AddLibraryFolder(session_.settings, folder); });
  if (!added) return;
  // Before the folders of the slots' race files, which stay last.
  sources_.folders.insert(sources_.folders.end() - static_cast<std::ptrdiff_t>(slotFolders_), LibraryFolderKey(folder));
  if (IsDirectory(folder)) watcher_->addPath(PathText(folder));
  ShowFolders();
  scan_.Reread(folder);
  ShowCount();
}

void RaceLibraryWindow::RemoveChosenFolder() {
  const int row = folderList_->currentRow();
  // With no current row this is row -1, which Removable refuses, so the index below is within the
  // list.
  if (!Removable(row)) return;
  const auto folder = sources_.folders[static_cast<std::size_t>(row)];
  actions_.run("Remove Folder", [&] { RemoveLibraryFolder(session_.settings, folder); });
  // Read anew in full, so the list shows what the settings really hold, even when the removal
  // failed.
  Rescan();
}

// Race files or folders dropped here add their folders to the library.
void RaceLibraryWindow::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void RaceLibraryWindow::dragMoveEvent(QDragMoveEvent* event) {
  // Rows dragged from this window's own list are refused, as their folders are in the library
  // already. A drag from another program has a null source and passes.
  if (event->mimeData()->hasUrls() && event->source() != raceList_) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void RaceLibraryWindow::dropEvent(QDropEvent* event) {
  for (const auto& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    const auto path = PathOf(url.toLocalFile());
    if (IsDirectory(path)) {
      AddFolder(path);
    } else if (HasRaceFileExtension(path)) {
      // Several race files from one folder lead here several times, but once the folder is in the
      // list AddFolder ignores the repeats. Files of other kinds are passed over.
      AddFolder(path.parent_path());
    }
  }
  event->acceptProposedAction();
}

}  // namespace vh::ui
