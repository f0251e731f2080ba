// The race library's "Compare" frame: two races selected, pick by pick, with
// the picks that differ marked (shell/RaceComparison.h compares them).
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

#include "shell/RaceLibrary.h"

class QLabel;
class QTableWidget;

namespace vh::ui {

class RaceComparisonPane : public QGroupBox {
 public:
  explicit RaceComparisonPane(QWidget* parent = nullptr);

  // Compares the races when there are two; asks for two otherwise.
  void Show(const std::vector<const LibraryRace*>& selected);

 private:
  void AddRow(const QStringList& cells, bool marked);

  QLabel* label_ = nullptr;
  QTableWidget* table_ = nullptr;
};

}  // namespace vh::ui
