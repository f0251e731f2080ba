// Found by the sanitizer build: a window destroyed while one of its text boxes had
// the focus ran the box's lost-focus handler on the half-destroyed window (the
// box loses the focus only as the base class destroys it). Destroying a window so
// is now quiet, and what was settled before stays.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "base/FixedText.h"
#include "base/ui/Controls.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/NameDialogs.h"
#include "designer/ui/RaceDesignerWindow.h"

namespace vh::ui {
namespace {

class ClosingWithTheFocusTest : public test::DesignerTest {
 protected:
  template <class Frm>
  static void ShowActive(Frm& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
};

TEST_F(ClosingWithTheFocusTest, DesignerDestroyedWhileTheNameIsBeingTyped) {
  auto designer = std::make_unique<RaceDesignerWindow>(session.Designer(), ui, EditTechTree{});
  ShowActive(*designer);
  const auto settled = session.designerRace;
  designer->RaceNameInput()->setFocus();
  designer->RaceNameInput()->selectAll();
  QTest::keyClicks(designer->RaceNameInput(), "Zorgon");
  ASSERT_EQ(QApplication::focusWidget(), designer->RaceNameInput());
  designer.reset();
  EXPECT_EQ(session.designerRace, settled);
}

TEST_F(ClosingWithTheFocusTest, RulerNamesCancelledWhileOneIsBeingTyped) {
  WriteBuiltInRaceFiles();
  RaceRecord race{};
  const auto before = race;
  auto dialog = std::make_unique<RulerNamesDialog>(session.ws, race);
  ShowActive(*dialog);
  dialog->NameInput(0)->setFocus();
  QTest::keyClicks(dialog->NameInput(0), "Lord Zorg");
  dialog->CancelCmd()->click();
  dialog.reset();
  EXPECT_EQ(race, before);
}

}  // namespace
}  // namespace vh::ui
