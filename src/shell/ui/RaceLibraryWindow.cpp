#include "shell/ui/RaceLibraryWindow.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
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
#include "designer/DesignerPicks.h"
#include "lbx/ui/IndexedPixmap.h"
#include "race/RaceFolderScan.h"
#include "shell/RaceComparison.h"
#include "shell/SlotPortrait.h"

namespace vh::ui {
namespace {

// A race portrait (76 x 88) at a third of its size, as in the main window's rows.
const QSize kPortraitSize(26, 30);

const std::array<const char*, kLibraryColumnCount> kColumnTitles = {
    "Portrait", "Name", "Homeworld", "Summary", "Score", "Personality", "Objective", "File", "Folder"};

QString PathText(const std::filesystem::path& path) { return ToQString(PathToUtf8(path)); }

std::filesystem::path PathOf(const QString& text) { return PathFromUtf8(FromQString(text)); }

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  return LibraryFolderKey(a) == LibraryFolderKey(b);
}

}  // namespace

// The rows of the library: all races read, and those the filter shows in the chosen order.
class RaceLibraryModel : public QAbstractTableModel {
 public:
  RaceLibraryModel(const GamePalette& palette, QObject* parent) : QAbstractTableModel(parent), palette_(palette) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(kLibraryColumnCount);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const auto& race = RaceAt(index.row());
    const auto column = static_cast<LibraryColumn>(index.column());
    if (role == Qt::DecorationRole && column == LibraryColumn::Portrait) return Portrait(race);
    if (role == Qt::ToolTipRole && column == LibraryColumn::Portrait && race.portrait) {
      return PathText(*race.portrait);
    }
    if (role == Qt::TextAlignmentRole && column == LibraryColumn::Score) {
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (column) {
      case LibraryColumn::Portrait:
        return {};
      case LibraryColumn::Name:
        return ToQString(race.name);
      case LibraryColumn::Homeworld:
        return ToQString(race.homeworld);
      case LibraryColumn::Summary:
        return ToQString(race.summary);
      case LibraryColumn::Score:
        return QString::number(race.score) + "%";
      case LibraryColumn::Personality:
        return ToQString(race.personality);
      case LibraryColumn::Objective:
        return ToQString(race.objective);
      case LibraryColumn::File:
        return PathText(race.file.filename());
      case LibraryColumn::Folder:
        return PathText(race.folder());
    }
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString(kColumnTitles.at(static_cast<std::size_t>(section)));
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
  }

  void sort(int column, Qt::SortOrder order) override {
    column_ = static_cast<LibraryColumn>(std::clamp(column, 0, static_cast<int>(kLibraryColumnCount) - 1));
    descending_ = order == Qt::DescendingOrder;
    Refresh();
  }

  // A drag carries the race files as file URLs, as a file manager's does.
  QStringList mimeTypes() const override { return {"text/uri-list"}; }
  QMimeData* mimeData(const QModelIndexList& indexes) const override {
    QList<QUrl> urls;
    std::set<int> rows;
    for (const auto& index : indexes) {
      if (rows.insert(index.row()).second) urls.push_back(QUrl::fromLocalFile(PathText(RaceAt(index.row()).file)));
    }
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    return mime;
  }
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::LinkAction; }

  const LibraryRace& RaceAt(int row) const { return races_[visible_.at(static_cast<std::size_t>(row))]; }
  const std::vector<LibraryRace>& Races() const { return races_; }
  std::size_t Total() const { return races_.size(); }

  void SetFilter(const QString& filter) {
    filter_ = FromQString(filter);
    Refresh();
  }
  void Append(std::vector<LibraryRace> races) {
    for (auto& race : races) races_.push_back(std::move(race));
    Refresh();
  }
  void RemoveFolder(const std::filesystem::path& folder) {
    std::erase_if(races_, [&](const LibraryRace& race) { return SameFolder(race.folder(), folder); });
    Refresh();
  }
  void Clear() {
    races_.clear();
    Refresh();
  }

 private:
  void Refresh() {
    beginResetModel();
    visible_ = VisibleRaces(races_, filter_, column_, descending_);
    endResetModel();
  }

  // Each picture is read and scaled once for the window's life.
  QVariant Portrait(const LibraryRace& race) const {
    if (!race.portrait) return {};
    const auto key = PathText(*race.portrait);
    auto found = portraits_.find(key);
    if (found == portraits_.end()) {
      QPixmap pixmap;
      if (const auto image = PortraitOfBitmap(palette_, *race.portrait)) {
        pixmap = QPixmap::fromImage(ToQImage(*image, palette_))
                     .scaled(kPortraitSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      }
      found = portraits_.insert(key, pixmap);
    }
    return found->isNull() ? QVariant() : QVariant(*found);
  }

  const GamePalette& palette_;
  std::vector<LibraryRace> races_;
  std::vector<std::size_t> visible_;
  std::string filter_;
  LibraryColumn column_ = LibraryColumn::Name;
  bool descending_ = false;
  mutable QHash<QString, QPixmap> portraits_;
};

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

RaceLibraryWindow::RaceLibraryWindow(Session& session, RaceLibraryActions actions, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), actions_(std::move(actions)) {
  setObjectName("RaceLibraryWindow");
  setWindowTitle("Race Library");
  setAttribute(Qt::WA_DeleteOnClose);
  setAcceptDrops(true);
  UseClassicColours(this);

  model_ = new RaceLibraryModel(session_.palettes.game, this);
  filterInput_ = new QLineEdit;
  filterInput_->setObjectName("FilterInput");
  filterInput_->setPlaceholderText("Name, homeworld or attributes, such as Telepathic");
  filterInput_->setClearButtonEnabled(true);
  countLabel_ = new QLabel;
  countLabel_->setObjectName("CountLabel");
  auto* filterLabel = new QLabel("&Filter:");
  filterLabel->setBuddy(filterInput_);
  auto* top = new QHBoxLayout;
  top->addWidget(filterLabel);
  top->addWidget(filterInput_, 1);
  top->addWidget(countLabel_);

  raceList_ = new QTableView;
  raceList_->setObjectName("RaceList");
  raceList_->setModel(model_);
  raceList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  raceList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  raceList_->setSortingEnabled(true);
  raceList_->sortByColumn(static_cast<int>(LibraryColumn::Name), Qt::AscendingOrder);
  raceList_->setDragEnabled(true);
  raceList_->setDragDropMode(QAbstractItemView::DragOnly);
  raceList_->setWordWrap(false);
  raceList_->verticalHeader()->hide();
  raceList_->verticalHeader()->setDefaultSectionSize(kPortraitSize.height() + 4);
  raceList_->setIconSize(kPortraitSize);
  raceList_->horizontalHeader()->setStretchLastSection(true);
  raceList_->setColumnWidth(static_cast<int>(LibraryColumn::Portrait),
                            raceList_->horizontalHeader()->fontMetrics().horizontalAdvance("Portrait") + 24);
  raceList_->setColumnWidth(static_cast<int>(LibraryColumn::Name), 150);
  raceList_->setColumnWidth(static_cast<int>(LibraryColumn::Summary), 320);

  comparisonLabel_ = new QLabel;
  comparisonLabel_->setObjectName("ComparisonLabel");
  comparisonLabel_->setWordWrap(true);
  comparisonTable_ = new QTableWidget(0, 5);
  comparisonTable_->setObjectName("ComparisonTable");
  comparisonTable_->verticalHeader()->hide();
  comparisonTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* compare = new QGroupBox("Compare");
  compare->setObjectName("CompareFrame");
  auto* compareLayout = new QVBoxLayout(compare);
  compareLayout->addWidget(comparisonLabel_);
  compareLayout->addWidget(comparisonTable_);

  unreadableLabel_ = new QLabel;
  unreadableLabel_->setObjectName("UnreadableLabel");
  unreadableList_ = new QTreeWidget;
  unreadableList_->setObjectName("UnreadableList");
  unreadableList_->setHeaderLabels({"File", "Why it cannot be read"});
  unreadableList_->setRootIsDecorated(false);
  auto* unreadable = new QGroupBox("Files That Are Not Race Files");
  unreadable->setObjectName("UnreadableFrame");
  auto* unreadableLayout = new QVBoxLayout(unreadable);
  unreadableLayout->addWidget(unreadableLabel_);
  unreadableLayout->addWidget(unreadableList_);

  auto* below = new QSplitter(Qt::Horizontal);
  below->addWidget(compare);
  below->addWidget(unreadable);
  below->setStretchFactor(0, 3);
  below->setStretchFactor(1, 2);
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(raceList_);
  split->addWidget(below);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);

  auto* left = new QVBoxLayout;
  left->addLayout(top);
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
  connect(filterInput_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_->SetFilter(text);
    ShowCount();
  });
  // A refresh of the rows (a filter, a sort, a batch read) keeps the races
  // selected, the one chosen among them (which Use and Edit take), and the view
  // where it was.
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
  connect(model_, &QAbstractItemModel::modelReset, this, [this, kept] {
    raceList_->verticalScrollBar()->setValue(kept->scroll);
    if (kept->selected.empty() && kept->current.empty()) return;
    const std::set<std::string> files(kept->selected.begin(), kept->selected.end());
    QItemSelection selection;
    QModelIndex current;
    for (int row = 0; row < model_->rowCount(); ++row) {
      const auto file = PathToUtf8(model_->RaceAt(row).file);
      if (files.count(file)) selection.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
      if (file == kept->current) current = model_->index(row, 0);
    }
    if (current.isValid()) {
      raceList_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
      raceList_->scrollTo(current);
    }
    raceList_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  });
  connect(raceList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &RaceLibraryWindow::ShowComparison);
  connect(raceList_, &QAbstractItemView::activated, this, &RaceLibraryWindow::UseSelected);
  // "Use in Slot" and "Edit..." take the chosen race, and wait for one.
  const auto showChoice = [this] {
    const bool chosen = raceList_->currentIndex().isValid();
    useCmd_->setEnabled(chosen);
    editCmd_->setEnabled(chosen);
  };
  connect(raceList_->selectionModel(), &QItemSelectionModel::currentChanged, this, showChoice);
  connect(model_, &QAbstractItemModel::modelReset, this, showChoice);
  showChoice();

  OpenWithinScreen(this, QSize(1200, 700));
  ShowComparison();
  Rescan();
}

QWidget* RaceLibraryWindow::BuildFolders() {
  auto* frame = new QGroupBox("Folders");
  frame->setObjectName("FoldersFrame");
  folderList_ = new QListWidget;
  folderList_->setObjectName("FolderList");
  // A folder's own name is at the end of its path: what does not fit goes from the middle.
  folderList_->setTextElideMode(Qt::ElideMiddle);
  folderList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  addFolderCmd_ = MakeButton("Add Folder...", "AddFolderCmd");
  removeFolderCmd_ = MakeButton("Remove Folder", "RemoveFolderCmd");
  removeFolderCmd_->setEnabled(false);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(folderList_);
  layout->addWidget(addFolderCmd_);
  layout->addWidget(removeFolderCmd_);
  connect(addFolderCmd_, &QPushButton::clicked, this, &RaceLibraryWindow::AskAndAddFolder);
  connect(removeFolderCmd_, &QPushButton::clicked, this, &RaceLibraryWindow::RemoveChosenFolder);
  // The data folder is always in the library.
  connect(folderList_, &QListWidget::currentRowChanged, this,
          [this](int row) { removeFolderCmd_->setEnabled(row > 0); });
  return frame;
}

QWidget* RaceLibraryWindow::BuildCommands() {
  auto* frame = new QGroupBox("Selected Race");
  frame->setObjectName("CommandsFrame");
  slotList_ = new QComboBox;
  slotList_->setObjectName("SlotList");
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

RaceLibraryWindow::~RaceLibraryWindow() { StopScan(); }

const std::vector<LibraryRace>& RaceLibraryWindow::Races() const { return model_->Races(); }

void RaceLibraryWindow::closeEvent(QCloseEvent* event) {
  StopScan();
  event->accept();
}

void RaceLibraryWindow::StopScan() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  ++generation_;  // what the stopped worker had posted is dropped
  scanning_ = false;
  changedFolders_.clear();
}

void RaceLibraryWindow::Rescan() {
  StopScan();
  actions_.run("Race Library", [this] { sources_ = LibrarySourcesOf(session_.ws, session_.settings); });
  if (sources_.folders.empty()) sources_.folders.push_back(session_.ws.dataDir);
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  for (const auto& folder : sources_.folders) {
    if (IsDirectory(folder)) watcher_->addPath(PathText(folder));
  }
  model_->Clear();
  unreadable_.clear();
  ShowFolders();
  ShowUnreadable();
  StartScan(sources_.folders);
}

void RaceLibraryWindow::StartScan(std::vector<std::filesystem::path> folders) {
  const auto generation = ++generation_;
  scanning_ = true;
  cleared_.clear();
  ShowCount();
  auto sources = sources_;
  sources.folders = std::move(folders);
  worker_ = std::jthread([this, sources = std::move(sources), generation](std::stop_token stop) {
    const auto post = [this, generation](Batch batch) {
      auto shared = std::make_shared<Batch>(std::move(batch));
      QMetaObject::invokeMethod(
          this, [this, generation, shared] { TakeBatch(generation, std::move(*shared)); }, Qt::QueuedConnection);
    };
    std::set<std::filesystem::path> seen;
    for (const auto& folder : sources.folders) {
      if (!seen.insert(LibraryFolderKey(folder)).second) continue;
      // The first rows come at once, then ever larger batches, so the window keeps up.
      std::size_t limit = 64;
      Batch batch{folder, {}};
      const bool finished = ScanLibraryFolder(
          folder, sources,
          [&](LibraryItem item) {
            batch.items.push_back(std::move(item));
            if (batch.items.size() < limit) return;
            post(std::exchange(batch, Batch{folder, {}}));
            limit = std::min<std::size_t>(limit * 2, 4096);
          },
          stop);
      if (!finished) return;
      post(std::move(batch));  // also when empty: the folder's old rows then go
    }
    QMetaObject::invokeMethod(
        this, [this, generation] { FinishScan(generation); }, Qt::QueuedConnection);
  });
}

void RaceLibraryWindow::TakeBatch(unsigned generation, Batch batch) {
  if (generation != generation_) return;
  if (std::none_of(cleared_.begin(), cleared_.end(), [&](const auto& f) { return SameFolder(f, batch.folder); })) {
    // A folder read again replaces what was shown of it.
    cleared_.push_back(batch.folder);
    model_->RemoveFolder(batch.folder);
    std::erase_if(unreadable_, [&](const UnreadableRaceFile& file) {
      return SameFolder(file.file, batch.folder) || SameFolder(file.file.parent_path(), batch.folder);
    });
  }
  std::vector<LibraryRace> races;
  for (auto& item : batch.items) {
    if (auto* race = std::get_if<LibraryRace>(&item)) {
      races.push_back(std::move(*race));
    } else {
      unreadable_.push_back(std::get<UnreadableRaceFile>(std::move(item)));
    }
  }
  model_->Append(std::move(races));
  ShowCount();
  ShowUnreadable();
}

void RaceLibraryWindow::FinishScan(unsigned generation) {
  if (generation != generation_) return;
  if (worker_.joinable()) worker_.join();
  scanning_ = false;
  if (!changedFolders_.empty()) {
    StartScan(std::exchange(changedFolders_, {}));
    return;
  }
  ShowCount();
  emit ScanFinished();
}

void RaceLibraryWindow::FolderChanged(const QString& text) {
  const auto folder = PathOf(text);
  if (!scanning_) {
    StartScan({folder});
    return;
  }
  if (std::none_of(changedFolders_.begin(), changedFolders_.end(),
                   [&](const auto& known) { return SameFolder(known, folder); })) {
    changedFolders_.push_back(folder);
  }
}

void RaceLibraryWindow::ShowFolders() {
  folderList_->clear();
  for (const auto& folder : sources_.folders) {
    folderList_->addItem(PathText(folder));
    folderList_->item(folderList_->count() - 1)->setToolTip(PathText(folder));
  }
  removeFolderCmd_->setEnabled(false);
}

void RaceLibraryWindow::ShowCount() {
  const auto shown = model_->rowCount();
  const auto total = static_cast<int>(model_->Total());
  QString text = shown == total ? QString::number(total) + (total == 1 ? " race" : " races")
                                : QString::number(shown) + " of " + QString::number(total) + " races";
  if (scanning_) text += ", reading...";
  countLabel_->setText(text);
}

void RaceLibraryWindow::ShowUnreadable() {
  unreadableList_->clear();
  for (const auto& file : unreadable_) {
    auto* item = new QTreeWidgetItem({PathText(file.file), ToQString(file.reason)});
    item->setToolTip(1, ToQString(file.reason));
    unreadableList_->addTopLevelItem(item);
  }
  const auto count = unreadable_.size();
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
  const auto rows = raceList_->selectionModel()->selectedRows();
  comparisonTable_->setRowCount(0);
  if (rows.size() != 2) {
    comparisonLabel_->setText("Select two races to compare their picks.");
    comparisonTable_->setHorizontalHeaderLabels({"Pick", "", "Cost", "", "Cost"});
    return;
  }
  const auto& first = model_->RaceAt(rows[0].row());
  const auto& second = model_->RaceAt(rows[1].row());
  const auto comparison = ComparePicks(first.picks, second.picks);
  comparisonTable_->setHorizontalHeaderLabels({"Pick", ToQString(first.name), "Cost", ToQString(second.name), "Cost"});
  const auto cost = [](int value) { return QString::fromStdString(CostCaption(value)); };
  const auto addRow = [this](const QStringList& cells, bool marked) {
    const int row = comparisonTable_->rowCount();
    comparisonTable_->insertRow(row);
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (marked) {
        // Both colours set, so that the mark reads under any desktop theme.
        item->setBackground(QColor(255, 236, 150));
        item->setForeground(QColor(0, 0, 0));
        auto font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      comparisonTable_->setItem(row, column, item);
    }
  };
  int differences = 0;
  for (const auto& pick : comparison.picks) {
    addRow({ToQString(pick.pick), ToQString(pick.first), cost(pick.firstCost), ToQString(pick.second),
            cost(pick.secondCost)},
           pick.differs);
    if (pick.differs) ++differences;
  }
  addRow({"Total cost", "", cost(comparison.firstCost), "", cost(comparison.secondCost)}, false);
  addRow({"Score", QString::number(comparison.firstScore) + "%", "", QString::number(comparison.secondScore) + "%", ""},
         comparison.firstScore != comparison.secondScore);
  comparisonTable_->resizeColumnsToContents();
  comparisonLabel_->setText(ToQString(first.name) + " scores " + QString::number(comparison.firstScore) + "%, " +
                            ToQString(second.name) + " " + QString::number(comparison.secondScore) + "%; " +
                            QString::number(differences) + (differences == 1 ? " pick differs" : " picks differ") +
                            " (marked).");
}

void RaceLibraryWindow::UseSelected() {
  const auto index = raceList_->currentIndex();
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
  if (!answer.empty()) AddFolder(PathFromUtf8(answer));
}

void RaceLibraryWindow::AddFolder(const std::filesystem::path& folder) {
  if (std::any_of(sources_.folders.begin(), sources_.folders.end(),
                  [&](const auto& known) { return SameFolder(known, folder); })) {
    return;
  }
  bool added = false;
  actions_.run("Add Folder", [&] { added = AddLibraryFolder(session_.settings, folder); });
  if (!added) return;
  sources_.folders.push_back(LibraryFolderKey(folder));
  if (IsDirectory(folder)) watcher_->addPath(PathText(folder));
  ShowFolders();
  if (scanning_) {
    changedFolders_.push_back(folder);
  } else {
    StartScan({folder});
  }
}

void RaceLibraryWindow::RemoveChosenFolder() {
  const int row = folderList_->currentRow();
  if (row <= 0 || row >= static_cast<int>(sources_.folders.size())) return;
  const auto folder = sources_.folders[static_cast<std::size_t>(row)];
  actions_.run("Remove Folder", [&] { RemoveLibraryFolder(session_.settings, folder); });
  Rescan();
}

// Race files or folders dropped here add their folders to the library.
void RaceLibraryWindow::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void RaceLibraryWindow::dragMoveEvent(QDragMoveEvent* event) {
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
      AddFolder(path.parent_path());
    }
  }
  event->acceptProposedAction();
}

}  // namespace vh::ui
