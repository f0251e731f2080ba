/*
 * Checks the splash window in its two uses: as the start-up splash that a timer holds, and as the
 * about box. Each test builds its own window and looks up the inner widgets by object name, so a
 * renamed widget breaks the tests.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "shell/ui/SplashWindow.h"
#include "shell/ui/StartUpBenchmarkHook.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::Child;

TEST(SplashWindowTest, SplashShowsTitleVersionAndStatus) {
  SplashWindow splash;
  EXPECT_EQ(splash.windowTitle(), "Master of Orion II Varnex Holl");
  EXPECT_EQ(splash.size(), QSize(500, 375));
  EXPECT_EQ(splash.findChild<QLabel*>("TitleLabel_0")->text(), "Varnex");
  EXPECT_EQ(splash.findChild<QLabel*>("TitleLabel_1")->text(), "Holl");
  EXPECT_EQ(Child<QLabel>(splash, "VerLabel")->text(), "Version 0.952");
  EXPECT_EQ(Child<QLabel>(splash, "StatusLabel")->text(), "Initialising...");
  EXPECT_FALSE(Child<QPushButton>(splash, "OKCmd")->isVisibleTo(&splash));
  EXPECT_FALSE(Child<QTimer>(splash, "StartupTimer")->isActive());
  EXPECT_EQ(Child<QTimer>(splash, "StartupTimer")->interval(), 2000);
}

TEST(SplashWindowTest, HoldLastsUntilTheTimerOfTheGivenTimeFires) {
  SplashWindow splash(nullptr, std::chrono::milliseconds{1});
  // The 1 passed in takes the place of the default 2000, which keeps the test from waiting two
  // seconds.
  EXPECT_EQ(Child<QTimer>(splash, "StartupTimer")->interval(), 1);
  QSignalSpy fired(Child<QTimer>(splash, "StartupTimer"), &QTimer::timeout);
  splash.show();
  splash.HoldUntilTimer();
  EXPECT_TRUE(splash.splashDone());
  EXPECT_GE(fired.count(), 1);
}

// The benchmark's probe (bench/StartUpBench.cpp) ends the process where the hold
// would begin; this one ends the hold by throwing instead.
TEST(SplashWindowTest, TheStartUpProbeRunsBeforeTheHoldBegins) {
  struct ProbeRan {};
  SetStartUpBenchmarkHook([] { throw ProbeRan{}; });
  SplashWindow splash;
  EXPECT_THROW(splash.HoldUntilTimer(), ProbeRan);
  // Cleared before the checks, since a hook left set would throw out of the next hold in this
  // process.
  SetStartUpBenchmarkHook(nullptr);
  EXPECT_FALSE(Child<QTimer>(splash, "StartupTimer")->isActive());
  EXPECT_FALSE(splash.splashDone());
}

TEST(SplashWindowTest, AboutBoxHasOkAndNoStatusLine) {
  SplashWindow about;
  // ShowAsAbout returns only once the box is closed, so the checks are queued beforehand and run
  // from its event loop. The click on OK at their end is what lets it return.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(Child<QPushButton>(about, "OKCmd")->isVisible());
    EXPECT_FALSE(Child<QLabel>(about, "StatusLabel")->isVisible());
    EXPECT_EQ(Child<QLabel>(about, "VerLabel")->text(), "Version 0.952");
    Child<QPushButton>(about, "OKCmd")->click();
  });
  about.ShowAsAbout();
  EXPECT_FALSE(about.isVisible());
  EXPECT_FALSE(Child<QTimer>(about, "StartupTimer")->isActive());
}

}  // namespace
}  // namespace vh::ui
