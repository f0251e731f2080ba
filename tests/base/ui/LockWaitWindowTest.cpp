#include "base/ui/LockWaitWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "base/ui/QtUserInterface.h"
#include "support/OtherRun.h"
#include "support/TempDir.h"
#include "support/ui/NoPauses.h"

namespace vh::ui {
namespace {

// Hidden windows are passed over, so null means that no wait is on show.
LockWaitWindow* ShownWaitWindow() {
  for (auto* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<LockWaitWindow*>(widget); window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

// The desktop says what it waits for from the first refusal, modal over every
// window, and Cancel ends the wait with the refusal.
TEST(LockWaitWindowTest, TheWaitIsShownAtOnceAndCancelEndsIt) {
  const test::TempDir dir;
  const test::OtherRun other(dir.path());
  QString text;
  bool modal = false;
  // Must be queued before the lock is tried: it runs from the events handled during the wait. The
  // text is copied out because the window is gone when it is compared.
  QTimer::singleShot(0, [&] {
    auto* window = ShownWaitWindow();
    ASSERT_NE(window, nullptr);
    text = window->findChild<QLabel*>("WaitLabel")->text();
    modal = QApplication::activeModalWidget() == window || window->isModal();
    window->findChild<QPushButton*>("CancelCmd")->click();
  });
  EXPECT_THROW(DataFolderLock(dir.path(), DesktopLockWait()), BusyError);
  EXPECT_EQ(text, ToQString(LockWaitText(dir.path())));
  EXPECT_TRUE(modal);
  EXPECT_EQ(ShownWaitWindow(), nullptr) << "the window goes with the wait";
  EXPECT_FALSE(QApplication::overrideCursor()) << "the pointer is as it was";
}

TEST(LockWaitWindowTest, AFreeFolderShowsNoWindow) {
  const test::TempDir dir;
  const DataFolderLock writing(dir.path(), DesktopLockWait());
  EXPECT_EQ(ShownWaitWindow(), nullptr);
}

// Each wait starts afresh: a wait that ended with the lock taken leaves the next
// one free to wait as long as the first did.
TEST(LockWaitWindowTest, AWaitThatEndedLeavesTheNextOneWaiting) {
  const test::TempDir dir;
  const auto wait = test::DesktopLockWaitWithoutPauses();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::optional<test::OtherRun> other(std::in_place, dir.path());
    QTimer::singleShot(0, [&] { other.reset(); });  // the other run ends while the window is up
    EXPECT_NO_THROW(DataFolderLock(dir.path(), wait));
    EXPECT_EQ(ShownWaitWindow(), nullptr);
  }
}

}  // namespace
}  // namespace vh::ui
