/*
 * Presents a list of races owned elsewhere as table rows, filtered and sorted without moving the
 * races themselves. visible_ holds indexes into races_, and the cells and drags find their race
 * through it. A new filter, a new order or changed races all pass through Update, which rebuilds
 * visible_ inside a model reset. Row numbers therefore hold only until the next reset, and whoever
 * needs a race beyond that must remember its file.
 */
#include "shell/ui/RaceLibraryModel.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <array>
#include <set>

#include "base/PathText.h"
#include "base/ui/QtUserInterface.h"
#include "lbx/ui/IndexedPixmap.h"

namespace vh::ui {
namespace {

// Looked up by section number, so the order has to follow the values of LibraryColumn.
const std::array<const char*, kLibraryColumnCount> kColumnTitles = {
    "Portrait", "Name", "Homeworld", "Summary", "Score", "Personality", "Objective", "File", "Folder"};

}  // namespace

QString PathText(const std::filesystem::path& path) { return ToQString(PathToUtf8(path)); }

QImage RowPortrait(const LibraryPortrait& portrait, const GamePalette& palette) {
  if (!portrait.image) return {};
  // The aspect ratio is kept, so the result may be narrower than the box: 76 x 88 becomes 25 x 30,
  // as 30 * 76 / 88 is rounded down.
  return ToQImage(*portrait.image, palette).scaled(kLibraryPortraitSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

RaceLibraryModel::RaceLibraryModel(const std::vector<LibraryRace>& races, QObject* parent)
    : QAbstractTableModel(parent), races_(races) {
  Refresh();
}

int RaceLibraryModel::rowCount(const QModelIndex& parent) const {
  // A table has no rows below a cell, so a valid parent gets zero.
  return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int RaceLibraryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kLibraryColumnCount);
}

QVariant RaceLibraryModel::data(const QModelIndex& index, int role) const {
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
  // A tooltip falls through to the cell's display text, so a text cut short by its column can be
  // read in full.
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

QVariant RaceLibraryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return QString(kColumnTitles.at(static_cast<std::size_t>(section)));
}

Qt::ItemFlags RaceLibraryModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

void RaceLibraryModel::sort(int column, Qt::SortOrder order) {
  // A view may pass -1 for no sort column; the clamp turns that into column 0.
  column_ = static_cast<LibraryColumn>(std::clamp(column, 0, static_cast<int>(kLibraryColumnCount) - 1));
  descending_ = order == Qt::DescendingOrder;
  Refresh();
}

QStringList RaceLibraryModel::mimeTypes() const { return {"text/uri-list"}; }

QMimeData* RaceLibraryModel::mimeData(const QModelIndexList& indexes) const {
  QList<QUrl> urls;
  std::set<int> rows;
  for (const auto& index : indexes) {
    // A selected row comes with an index for each of its cells; only the first insert of a row
    // number succeeds, so each race file is carried once.
    if (rows.insert(index.row()).second) urls.push_back(QUrl::fromLocalFile(PathText(RaceAt(index.row()).file)));
  }
  auto* mime = new QMimeData;
  mime->setUrls(urls);
  return mime;
}

Qt::DropActions RaceLibraryModel::supportedDragActions() const { return Qt::CopyAction | Qt::LinkAction; }

const LibraryRace& RaceLibraryModel::RaceAt(int row) const {
  // Both lookups are checked: a row that is out of range throws instead of reading past the end.
  return races_.at(visible_.at(static_cast<std::size_t>(row)));
}

void RaceLibraryModel::SetFilter(const QString& filter) {
  filter_ = FromQString(filter);
  Refresh();
}

void RaceLibraryModel::Update(const std::function<void()>& change) {
  // The reset begins before the races change: what the view keeps of the rows
  // (the selection) is read from the rows as they were.
  beginResetModel();
  change();
  // Rebuilt after the change and before the reset ends, because the old indexes may not fit the
  // changed races and the views ask for rows as soon as it ends.
  visible_ = VisibleRaces(races_, filter_, column_, descending_);
  endResetModel();
}

void RaceLibraryModel::Refresh() {
  Update([] {});
}

void RaceLibraryModel::AddPortraits(const QHash<QString, QImage>& portraits) {
  for (auto it = portraits.begin(); it != portraits.end(); ++it) {
    // No signal tells the views of new portraits, so call this inside Update for the rows to show
    // them.
    portraits_.insert(it.key(), QPixmap::fromImage(it.value()));
  }
}

QVariant RaceLibraryModel::Portrait(const LibraryRace& race) const {
  if (!race.portrait) return {};
  const auto found = portraits_.find(PathText(*race.portrait));
  // A portrait not delivered yet and one that cannot be read both leave the cell empty.
  return found == portraits_.end() || found->isNull() ? QVariant() : QVariant(*found);
}

}  // namespace vh::ui
