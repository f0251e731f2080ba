/*
 * Checks the Qt user interface: file filter conversion, message boxes and their captions, the
 * status label and the wait cursor. A message box blocks its caller until answered, so each box
 * test first queues a zero timer, which then runs inside the box's own event loop, inspects the
 * box and clicks a button. The answer returned is compared with that button.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>

#include "base/ui/QtUserInterface.h"

namespace vh::ui {
namespace {

TEST(QtFileFilterTest, ConvertsTheClassicFilterForm) {
  // Pairs split by single bars become entries joined by ";;", each keeping only its description,
  // and "*.*" there turns into "*".
  EXPECT_EQ(QtFileFilter("MOO2 Race Files (*.rac)|*.rac|All Files (*.*)|*.*"),
            "MOO2 Race Files (*.rac);;All Files (*)");
  EXPECT_EQ(QtFileFilter("Bitmaps (*.bmp)|*.bmp"), "Bitmaps (*.bmp)");
}

// Presses the default button of the first modal box that comes up.
void AnswerNextBox(QMessageBox::StandardButton button) {
  // Must be queued before the call that opens the box: that call does not return until the click.
  QTimer::singleShot(0, [button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->button(button)->click();
  });
}

TEST(QtUserInterfaceTest, MessageBoxesAnswerWithTheButtonPressed) {
  QtUserInterface ui;
  AnswerNextBox(QMessageBox::No);
  EXPECT_EQ(ui.Message(MessageIcon::Question, "Close", "Save?", MessageButtons::YesNoCancel), MessageAnswer::No);
  AnswerNextBox(QMessageBox::Ok);
  EXPECT_EQ(ui.Message(MessageIcon::Warning, "Read Race", "Error reading file 'x'", MessageButtons::Ok),
            MessageAnswer::Ok);
}

// A question whose answers are no yes and no names them on its buttons.
TEST(QtUserInterfaceTest, AQuestionsButtonsNameItsAnswers) {
  QtUserInterface ui;
  QStringList captions;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Collected while the box is open, as it is out of reach once Ask returns.
    for (auto* button : box->buttons()) captions << button->text();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(
      ui.Ask(MessageIcon::Question, "Picture Importer", "Convert it?", MessageButtons::YesNoCancel, {"&Fit", "Fi&ll"}),
      MessageAnswer::No);
  // The two captions take the places of Yes and No, in that order, while the answer is still
  // reported as No.
  EXPECT_TRUE(captions.contains("&Fit"));
  EXPECT_TRUE(captions.contains("Fi&ll"));
  EXPECT_FALSE(captions.contains("&Yes"));
}

// A style that puts icons on the buttons of dialogs, as some desktops' styles do.
class ButtonIconsStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    // Forces icons on whatever the base style prefers, so the test does not depend on the desktop
    // it runs on.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

TEST(QtUserInterfaceTest, AnswersWithCaptionsCarryNoYesOrNoIcon) {
  QtUserInterface ui;
  // Each flag starts opposite to what is expected, so the test fails if the timer's code never
  // sets them.
  bool yesIcon = true;
  bool noIcon = true;
  bool cancelIcon = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    yesIcon = !box->button(QMessageBox::Yes)->icon().isNull();
    noIcon = !box->button(QMessageBox::No)->icon().isNull();
    cancelIcon = !box->button(QMessageBox::Cancel)->icon().isNull();
    box->button(QMessageBox::Cancel)->click();
  });
  // Read now because setStyle deletes the application's previous style.
  const auto styleName = QApplication::style()->name();
  auto* style = new ButtonIconsStyle;  // the application's from here on
  // The proxy owns its base, so it gets a fresh instance rather than the style the application
  // owns.
  style->setBaseStyle(QStyleFactory::create(styleName));
  QApplication::setStyle(style);
  ui.Ask(MessageIcon::Question, "Picture Importer", "Convert it?", MessageButtons::YesNoCancel, {"&Fit", "Fi&ll"});
  // Puts back a style of the same name for later tests, which also deletes the proxy.
  QApplication::setStyle(QStyleFactory::create(styleName));
  // Without this check, missing icons on Yes and No could merely mean that the style had no
  // effect.
  EXPECT_TRUE(cancelIcon) << "the style does put icons on buttons";
  EXPECT_FALSE(yesIcon);
  EXPECT_FALSE(noIcon);
}

TEST(QtUserInterfaceTest, StatusGoesToTheStatusLabel) {
  QtUserInterface ui;
  ui.Status("nowhere");  // no status window: nothing happens
  QLabel label;
  // From here Status writes to this label, which the test still owns.
  ui.SetStatusLabel(&label);
  ui.Status("Backing up files...");
  EXPECT_EQ(label.text(), "Backing up files...");
}

TEST(QtUserInterfaceTest, HourglassIsBalanced) {
  QtUserInterface ui;
  ui.Hourglass(true);
  // Qt stacks override cursors, so a second one pushed here would outlast the single switch-off
  // below.
  ui.Hourglass(true);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  ui.Hourglass(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vh::ui
