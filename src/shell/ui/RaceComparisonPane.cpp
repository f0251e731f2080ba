/*
 * Shows two races side by side as text: a caption over a five-column table, both built once and
 * refilled by each call of Show. ComparePicks does the comparing, and Show turns its result into
 * rows through AddRow, pick rows first and the two totals last. The cells hold text of their own,
 * so the race pointers passed in are needed only while Show runs.
 */
#include "shell/ui/RaceComparisonPane.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/ui/QtUserInterface.h"
#include "designer/DesignerPicks.h"
#include "shell/RaceComparison.h"

namespace vh::ui {
namespace {

QString Cost(int value) { return QString::fromStdString(CostCaption(value)); }

QString Percent(int score) { return QString::number(score) + "%"; }

}  // namespace

RaceComparisonPane::RaceComparisonPane(QWidget* parent) : QGroupBox("Compare", parent) {
  setObjectName("CompareFrame");
  label_ = new QLabel;
  label_->setObjectName("ComparisonLabel");
  label_->setWordWrap(true);
  table_ = new QTableWidget(0, 5);
  table_->setObjectName("ComparisonTable");
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(table_);
}

void RaceComparisonPane::Show(const std::vector<const LibraryRace*>& selected) {
  // Emptied before the count is checked, so that rows of an earlier pair do not stay under the
  // prompt or mix with the new ones.
  table_->setRowCount(0);
  if (selected.size() != 2) {
    label_->setText("Select two races to compare their picks.");
    table_->setHorizontalHeaderLabels({"Pick", "", "Cost", "", "Cost"});
    return;
  }
  const auto& first = *selected[0];
  const auto& second = *selected[1];
  const auto comparison = ComparePicks(first.picks, second.picks);
  table_->setHorizontalHeaderLabels({"Pick", ToQString(first.name), "Cost", ToQString(second.name), "Cost"});
  int differences = 0;
  for (const auto& pick : comparison.picks) {
    AddRow({ToQString(pick.pick), ToQString(pick.first), Cost(pick.firstCost), ToQString(pick.second),
            Cost(pick.secondCost)},
           pick.differs);
    // Counts picks only: the score row below can be marked without adding to the number in the
    // caption.
    if (pick.differs) ++differences;
  }
  AddRow({"Total cost", "", Cost(comparison.firstCost), "", Cost(comparison.secondCost)}, false);
  // The scores stand in the columns headed by the race names, and the cost columns stay blank. The
  // total cost row above is left unmarked even when the sums differ.
  AddRow({"Score", Percent(comparison.firstScore), "", Percent(comparison.secondScore), ""},
         comparison.firstScore != comparison.secondScore);
  table_->resizeColumnsToContents();
  label_->setText(ToQString(first.name) + " scores " + Percent(comparison.firstScore) + ", " + ToQString(second.name) +
                  " " + Percent(comparison.secondScore) + "; " + QString::number(differences) +
                  (differences == 1 ? " pick differs" : " picks differ") + " (marked).");
}

void RaceComparisonPane::AddRow(const QStringList& cells, bool marked) {
  const int row = table_->rowCount();
  table_->insertRow(row);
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
    // The table owns the item from here on.
    table_->setItem(row, column, item);
  }
}

}  // namespace vh::ui
