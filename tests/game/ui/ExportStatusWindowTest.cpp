#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "base/ui/QtUserInterface.h"
#include "game/ui/ExportStatusWindow.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::Child;

// The one export status window on the screen.
ExportStatusWindow& ShownStatusWindow() {
  ExportStatusWindow* shown = nullptr;
  for (auto* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<ExportStatusWindow*>(widget); window != nullptr && window->isVisible()) {
      EXPECT_EQ(shown, nullptr) << "two status windows";
      shown = window;
    }
  }
  if (shown == nullptr) throw std::runtime_error("no export status window");
  return *shown;
}

TEST(ExportStatusWindowTest, ShowsTheExportsStatusLinesWhileItRuns) {
  QtUserInterface ui;
  QLabel* label = nullptr;
  {
    ExportStatus status(nullptr, ui);
    auto& window = ShownStatusWindow();
    EXPECT_EQ(window.windowTitle(), "Export Status");
    EXPECT_TRUE(window.isVisible());
    label = Child<QLabel>(window, "StatusLabel");
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    ui.Status("Exporting Names...");
    EXPECT_EQ(label->text(), "Exporting Names...");
    ui.Status("Trilarian (13/13)");
    EXPECT_EQ(label->text(), "Trilarian (13/13)");
    EXPECT_GE(label->width(), label->sizeHint().width());
    ui.Status(std::string(20, 'W') + " (13/13)");  // the longest line: 20 of the widest characters
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
  }
  ui.Status("after the export");  // detached: goes nowhere
}

// The completion or failure notice stands alone: the status window is closed
// while the box is up, and a status line after it shows the window again.
TEST(ExportStatusWindowTest, ClosesWhileTheNoticeIsUp) {
  QtUserInterface ui;
  ExportStatus status(nullptr, ui);
  auto& window = ShownStatusWindow();
  bool shownWithTheNotice = true;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownWithTheNotice = window.isVisible();
    box->button(QMessageBox::Ok)->click();
  });
  ui.Inform("Export Races", "The races were exported.");
  EXPECT_FALSE(shownWithTheNotice);
  EXPECT_FALSE(window.isVisible());
  ui.Status("Alkari (1/13)");
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace vh::ui
