/*
 * Checks MOO2MainFrm on its own, with no session behind it: a test makes the window, hands it a
 * RaceRecord or key presses, and reads the result back through the window's accessors and its
 * SelectRaceClicked signal. Rows are counted from 0, while their access keys run from 1 to 9 and
 * then from A to D.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "race/FixedText.h"
#include "shell/ui/MOO2MainFrm.h"

namespace vh::ui {
namespace {

TEST(MOO2MainFrmTest, RowsCaptionsAndMenus) {
  MOO2MainFrm window;
  EXPECT_EQ(window.windowTitle(), "Master of Orion II - Varnex Holl");
  EXPECT_EQ(window.SelectRaceCmd(0)->text(), "&1");
  EXPECT_EQ(window.SelectRaceCmd(8)->text(), "&9");
  EXPECT_EQ(window.SelectRaceCmd(9)->text(), "&A");
  EXPECT_EQ(window.SelectRaceCmd(12)->text(), "&D");
  EXPECT_EQ(window.ReplLabel(0)->text(), "(Alkari)");
  EXPECT_EQ(window.ReplLabel(11)->text(), "(Silicoid)");
  EXPECT_EQ(window.ReplLabel(12)->text(), "(Trilarian)");
  EXPECT_EQ(window.ExportCmd()->text(), "E&xport Races!");
  EXPECT_EQ(window.MenuOptionsNormalize()->text(), "Race &Normalization");
  EXPECT_TRUE(window.MenuOptionsNormalize()->isCheckable());
}

// Row 3 is filled from the record passed in, and row 2 must keep its placeholder text, so one call
// changes one row.
TEST(MOO2MainFrmTest, DisplayRaceShowsNameSummaryAndScore) {
  MOO2MainFrm window;
  RaceRecord race;
  SetFixedText(race.RaceName, "Zorgon");
  race.Picks[0] = 2;
  race.Picks[pick::Warlord] = 1;  // +4: 10 - 4 = 6 picks left, 160%
  window.DisplayRace(3, race);
  EXPECT_EQ(window.RaceNameLabel(3)->text(), "Zorgon");
  EXPECT_EQ(window.RaceAttrLabel(3)->text(), "Dictatorship, Warlord");
  EXPECT_EQ(window.ScoreLabel(3)->text(), "160%");
  EXPECT_EQ(window.RaceNameLabel(2)->text(), "Race Name");
}

TEST(MOO2MainFrmTest, AccessKeysPressTheSlotButtons) {
  MOO2MainFrm window;
  window.show();
  window.activateWindow();
  // Shortcuts reach only the active window, so the keys have to wait for its activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy spy(&window, &MOO2MainFrm::SelectRaceClicked);
  QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::AltModifier);
  QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::AltModifier);
  QTest::keyClick(window.windowHandle(), Qt::Key_1, Qt::AltModifier);
  // A button pressed by its access key shows the press briefly before it clicks.
  for (int i = 0; i < 50 && spy.count() < 3; ++i) QTest::qWait(20);
  ASSERT_EQ(spy.count(), 3);
  // The letters go on from row 9, so Alt+C is 9 + 2 = row 11, Alt+A is row 9 and Alt+1 is row 0.
  EXPECT_EQ(spy.at(0).at(0).value<std::size_t>(), 11u);
  EXPECT_EQ(spy.at(1).at(0).value<std::size_t>(), 9u);
  EXPECT_EQ(spy.at(2).at(0).value<std::size_t>(), 0u);
}

}  // namespace
}  // namespace vh::ui
