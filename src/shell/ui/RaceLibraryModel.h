// The rows of the race library: the races read, those the filter shows in the
// chosen order, each with its portrait; rows drag as race files.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lbx/Palette.h"
#include "shell/RaceLibrary.h"
#include "shell/RaceLibraryScan.h"

namespace vh::ui {

// A race portrait (76 x 88) at a third of its size, as in the main window's rows.
inline const QSize kLibraryPortraitSize(26, 30);

// A path as the library shows it, and as its watcher and drags name it.
QString PathText(const std::filesystem::path& path);

// The portrait as a row shows it, scaled once; null when it could not be read.
// Made on the library's worker thread, as a QPixmap cannot be.
QImage RowPortrait(const LibraryPortrait& portrait, const GamePalette& palette);

class RaceLibraryModel : public QAbstractTableModel {
 public:
  // Shows races, which only change inside Update.
  RaceLibraryModel(const std::vector<LibraryRace>& races, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void sort(int column, Qt::SortOrder order) override;
  // A drag carries the race files as file URLs, as a file manager's does.
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override;

  const LibraryRace& RaceAt(int row) const;
  std::size_t Total() const { return races_.size(); }

  void SetFilter(const QString& filter);
  // Runs change, which may change the races, and shows the rows anew.
  void Update(const std::function<void()>& change);
  // Keeps the portraits, scaled to kLibraryPortraitSize, by their bitmaps'
  // paths for the model's life; a null image stands for a bitmap that cannot be read.
  void AddPortraits(const QHash<QString, QImage>& portraits);

 private:
  void Refresh();
  QVariant Portrait(const LibraryRace& race) const;

  const std::vector<LibraryRace>& races_;
  std::vector<std::size_t> visible_;
  std::string filter_;
  LibraryColumn column_ = LibraryColumn::Name;
  bool descending_ = false;
  QHash<QString, QPixmap> portraits_;
};

}  // namespace vh::ui
