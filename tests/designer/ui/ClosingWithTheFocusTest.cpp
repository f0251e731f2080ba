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
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::Child;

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
  Child<TextInput>(*designer, "RaceNameInput")->setFocus();
  Child<TextInput>(*designer, "RaceNameInput")->selectAll();
  QTest::keyClicks(Child<TextInput>(*designer, "RaceNameInput"), "Zorgon");
  ASSERT_EQ(QApplication::focusWidget(), Child<TextInput>(*designer, "RaceNameInput"));
  designer.reset();
  EXPECT_EQ(session.designerRace, settled);
}

TEST_F(ClosingWithTheFocusTest, RulerNamesCancelledWhileOneIsBeingTyped) {
  WriteBuiltInRaceFiles();
  RaceRecord race{};
  const auto before = race;
  auto dialog = std::make_unique<RulerNamesDialog>(session.ws, race);
  ShowActive(*dialog);
  Child<TextInput>(*dialog, "RulerInput", 0)->setFocus();
  QTest::keyClicks(Child<TextInput>(*dialog, "RulerInput", 0), "Lord Zorg");
  Child<QPushButton>(*dialog, "CancelCmd")->click();
  dialog.reset();
  EXPECT_EQ(race, before);
}

}  // namespace
}  // namespace vh::ui
