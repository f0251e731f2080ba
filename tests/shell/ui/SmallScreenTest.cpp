// The main window and the designer on a small screen: each lies wholly on the
// screen's available area, title bar and all, and holds its content at its full
// minimum size, scrolling where the screen is too small, so every control can be reached.
// CTest runs these also on a 1280x720 screen at 100%, 125% and 150% scaling and
// on a 1920x1080 one at 150% (tests/CMakeLists.txt: "SmallScreen" with QT_SCALE_FACTOR).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "base/ui/Controls.h"
#include "designer/ui/DesignerControls.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/RaceLibraryWindow.h"
#include "support/RaceFixtures.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::AttributeOpt;
using test::Child;

// The window, shown, lies wholly on the screen's available area, frame and all.
void ExpectOnTheScreen(QWidget& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect available = window.screen()->availableGeometry();
  SCOPED_TRACE(window.objectName().toStdString() + " on " + std::to_string(available.width()) + "x" +
               std::to_string(available.height()) + " at scale " + std::to_string(window.screen()->devicePixelRatio()));
  EXPECT_TRUE(available.contains(window.frameGeometry()))
      << "frame " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
      << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

// The window lies on the screen and its content is whole, reached by scrolling.
void ExpectFitsTheScreen(QWidget& window) {
  ExpectOnTheScreen(window);
  const auto* area = Child<QScrollArea>(window, "ScrollingContent");
  const auto* content = area->widget();
  EXPECT_GE(content->width(), content->minimumSizeHint().width());
  EXPECT_GE(content->height(), content->minimumSizeHint().height());
}

class SmallScreenTest : public test::DesignerTest {
 protected:
  // On a screen of at least minimum points the designer stands on the screen
  // with nothing to scroll; a smaller screen skips the test.
  void ExpectTheDesignerWholeFrom(QSize minimum) {
    RaceDesignerWindow designer(session.Designer(), ui, {});
    const QSize screen = designer.screen()->availableGeometry().size();
    if (screen.width() < minimum.width() || screen.height() < minimum.height()) {
      designer.done(QDialog::Accepted);
      GTEST_SKIP() << "a screen of " << screen.width() << "x" << screen.height() << " points scrolls the picks";
    }
    ExpectFitsTheScreen(designer);
    auto* area = Child<QScrollArea>(designer, "ScrollingContent");
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    designer.done(QDialog::Accepted);
  }
};

TEST_F(SmallScreenTest, TheMainWindowFits) {
  MainWindow window(session);
  ExpectFitsTheScreen(window);
}

// On a screen of 1024x576 points (1280x720 at 125%) or more, the thirteen slots stand whole.
TEST_F(SmallScreenTest, TheMainWindowShowsEverySlotWithoutScrollingWhereThereIsRoom) {
  MainWindow window(session);
  const QSize screen = window.screen()->availableGeometry().size();
  if (screen.width() < 1024 || screen.height() < 576) {
    GTEST_SKIP() << "a screen of " << screen.width() << "x" << screen.height() << " points scrolls the slots";
  }
  ExpectFitsTheScreen(window);
  auto* area = Child<QScrollArea>(window, "ScrollingContent");
  EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
}

// Where the slots must scroll, the commands stay in view: none lies in the scrolled part.
TEST_F(SmallScreenTest, TheMainWindowsCommandsStayInView) {
  MainWindow window(session);
  ExpectOnTheScreen(window);
  auto* area = Child<QScrollArea>(window, "ScrollingContent");
  for (const auto* name : {"DesignCmd", "EditCmd", "LibraryCmd", "ExportCmd", "TechCmd", "ApplyCmd", "CloseCmd"}) {
    auto* command = Child<QPushButton>(window, name);
    EXPECT_FALSE(area->isAncestorOf(command)) << name;
    const QRect shown(command->mapTo(&window, QPoint(0, 0)), command->size());
    EXPECT_TRUE(window.rect().contains(shown)) << name;
  }
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the score column, the last, is cut";
}

TEST_F(SmallScreenTest, TheDesignerFitsAndDemocracyCanBeReached) {
  RaceDesignerWindow designer(session.Designer(), ui, {});
  ExpectFitsTheScreen(designer);
  auto* area = Child<QScrollArea>(designer, "ScrollingContent");
  auto* democracy = Child<OptionButton>(designer, "GovOpt", 2);
  area->ensureWidgetVisible(democracy);
  const QRect shown(democracy->mapTo(area->viewport(), QPoint(0, 0)), democracy->size());
  EXPECT_TRUE(area->viewport()->rect().contains(shown));
  designer.done(QDialog::Accepted);
}

// On a screen of 1280x720 points (100% there, 150% on 1920x1080) every pick is in view.
TEST_F(SmallScreenTest, TheDesignerShowsEveryPickWithoutScrollingWhereThereIsRoom) {
  ExpectTheDesignerWholeFrom({1280, 720});
}

// On a screen of 1024x576 points (1280x720 at 125%) or more, the picks and the
// commands beside them stand whole.
TEST_F(SmallScreenTest, TheDesignerStandsWholeOnA1280x720ScreenAt125Percent) {
  ExpectTheDesignerWholeFrom({1024, 576});
}

// Where the picks must scroll, the commands and the running score stay in view
// beside them, also with the last pick scrolled into view and with the row that
// tells of the names carried over from the race before, the tallest the column gets.
TEST_F(SmallScreenTest, TheDesignersCommandsAndScoreStayInViewWhileThePicksScroll) {
  session.designerRace = test::MakeRace("Zorgon Empire");
  RaceDesignerWindow designer(session.Designer(), ui, {});
  ExpectOnTheScreen(designer);
  ASSERT_TRUE(Child<QWidget>(designer, "CarriedRow")->isVisible());
  auto* area = Child<QScrollArea>(designer, "ScrollingContent");
  area->ensureWidgetVisible(AttributeOpt(designer, kAttributeBoxes.size() - 1));
  for (const auto* name :
       {"ScoreLabel", "RaceNameInput", "HWInput", "RulerCmd", "ShipCmd", "PerList", "ObjList", "TemplateCmd", "PicCmd",
        "SaveCmd", "SaveAsCmd", "ClearCmd", "UndoCmd", "RedoCmd", "CloseCmd"}) {
    auto* control = Child<QWidget>(designer, name);
    EXPECT_FALSE(area->isAncestorOf(control)) << name;
    EXPECT_TRUE(control->isVisible()) << name;
    const QRect shown(control->mapTo(&designer, QPoint(0, 0)), control->size());
    EXPECT_TRUE(designer.rect().contains(shown)) << name;
  }
  designer.done(QDialog::Accepted);
}

// The library's lists scroll by themselves: it opens within the screen, at no
// less than the size its controls need.
TEST_F(SmallScreenTest, TheRaceLibraryFits) {
  MainWindow window(session);
  window.show();
  auto* library = window.OpenLibrary();
  ExpectOnTheScreen(*library);
  EXPECT_GE(library->width(), library->minimumSizeHint().width());
  EXPECT_GE(library->height(), library->minimumSizeHint().height());
  library->close();
}

}  // namespace
}  // namespace vh::ui
