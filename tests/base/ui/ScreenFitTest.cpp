#include "base/ui/ScreenFit.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace vh::ui {
namespace {

// A window holding content of the size given in a scroll area, as the main window and the designer do.
struct Fitted {
  explicit Fitted(QSize contentSize) {
    auto* content = new QWidget;
    auto* inner = new QWidget;
    inner->setMinimumSize(contentSize);
    (new QVBoxLayout(content))->addWidget(inner);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollingContent(content));
    FitOnScreen(&window, window.findChild<QScrollArea*>("ScrollingContent"));
  }
  QWidget window;
};

// A resizable window gets a window manager's resize handle and room it has nothing for.
TEST(ScreenFitTest, AWindowShownWholeKeepsItsSize) {
  Fitted small(QSize(300, 200));
  EXPECT_EQ(small.window.minimumSize(), small.window.maximumSize());
  EXPECT_EQ(small.window.size(), small.window.maximumSize());
}

TEST(ScreenFitTest, AWindowCutByTheScreenMayGrowToItsContent) {
  Fitted large(QSize(4000, 3000));
  EXPECT_LT(large.window.width(), 4000);
  EXPECT_GT(large.window.maximumWidth(), large.window.width());
  EXPECT_GT(large.window.maximumHeight(), large.window.height());
}

}  // namespace
}  // namespace vh::ui
