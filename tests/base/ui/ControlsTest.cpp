#include "base/ui/Controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace vh::ui {
namespace {

// A character the game's names cannot hold is refused, and the player is told at
// once which it was and which characters can be used: typed or pasted alike.
TEST(TextInputTest, ACharacterTheGameCannotHoldIsRefusedWithAWord) {
  TextInput box("RaceNameInput", 20);
  EXPECT_EQ(box.toolTip(), NameCharactersText()) << "said before anything is typed";
  QSignalSpy refused(&box, &TextInput::Refused);
  QTest::keyClicks(&box, "Zorgon");
  EXPECT_EQ(refused.count(), 0);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("Ж"));
  QApplication::sendEvent(&box, &typed);
  EXPECT_EQ(box.text(), "Zorgon");
  ASSERT_EQ(refused.count(), 1);
  EXPECT_EQ(refused.at(0).at(0).toString(), QString::fromUtf8("\"Ж\" cannot be used here. ") + NameCharactersText());

  box.insert(QString::fromUtf8("éЯ"));  // as a paste inserts it
  EXPECT_EQ(box.text(), "Zorgon");
  ASSERT_EQ(refused.count(), 2);
  EXPECT_TRUE(refused.at(1).at(0).toString().startsWith(QString::fromUtf8("\"Я\""))) << "the first it cannot hold";

  box.insert(QString::fromUtf8("é"));
  EXPECT_EQ(box.text(), QString::fromUtf8("Zorgoné")) << "Windows-1252 holds it";
  EXPECT_EQ(refused.count(), 2);
}

}  // namespace
}  // namespace vh::ui
