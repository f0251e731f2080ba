#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <optional>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/ui/QtUserInterface.h"
#include "race/RaceFile.h"
#include "shell/SettingKeys.h"
#include "shell/Settings.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/RaceLibraryWindow.h"
#include "support/OtherRun.h"
#include "support/RunVh.h"
#include "support/SampleInstall.h"
#include "support/ui/Child.h"
#include "support/ui/NoPauses.h"
#include "techtree/DefaultTechTree.h"

namespace vh::ui {
namespace {

using test::Child;

constexpr int kWaitMs = 20000;  // the waits end as soon as the window has read the settings

std::string SaveRaceNamed(const Session& session, std::string_view name) {
  RaceRecord race{};
  EXPECT_TRUE(SetFixedText(race.RaceName, name));
  race.Picks[0] = 2;
  race.SmallPicDefault = race.LargePicDefault = kDefaultPicture;
  const auto path = PathToUtf8(session.ws.dataDir / (std::string(name) + ".rac"));
  EXPECT_TRUE(SaveRace(session.ws, path, race));
  return path;
}

// A player's evening: the race library opened and closed, then vh changing the
// slots while the window is up, each change met at work and waited for, then
// an export.
TEST(OtherRunsAfterTheLibraryTest, TheRowsFollowVhAndTheExportWorks) {
  test::SampleInstall install;
  auto& session = install.session;
  session.defaultTree = MakeDefaultTechTree();
  session.ws.lockWait = test::DesktopLockWaitWithoutPauses();
  std::optional<test::OtherRun> other;
  const auto showWait = session.ws.lockWait.waiting;
  session.ws.lockWait.waiting = [showWait, &other](const std::string& text) {
    showWait(text);
    QTimer::singleShot(0, [&other] { other.reset(); });  // the other run ends while the wait is shown
  };
  MainWindow window(session);
  window.LoadAllRaces();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QPointer<RaceLibraryWindow> library = window.OpenLibrary();
  if (library->Scanning()) {
    ASSERT_TRUE(QSignalSpy(library.data(), &RaceLibraryWindow::ScanFinished).wait(kWaitMs));
  }
  library->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(library.isNull());

  for (const std::size_t slot : {8, 3}) {
    SCOPED_TRACE(slot);
    const auto name = "Krell" + std::to_string(slot);
    const auto file = SaveRaceNamed(session, name);
    QSignalSpy read(&window, &MainWindow::SettingsFileRead);
    other.emplace(session.ws.dataDir);  // vh at work: it holds the lock while the window sees its change
    Settings(session.settings.path()).Store(setting::Race(slot), file);
    ASSERT_TRUE(read.wait(kWaitMs));
    other.reset();
    EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", slot)->text(), ToQString(name));
  }
  const auto file = SaveRaceNamed(session, "Nomads");
  QSignalSpy read(&window, &MainWindow::SettingsFileRead);
  const auto vh = test::RunVh(
      {"--settings", PathToUtf8(session.settings.path()), "--data", PathToUtf8(session.ws.dataDir), "slot", "9", file},
      install.temp.path());
  ASSERT_EQ(vh.status, 0) << vh.err;
  ASSERT_TRUE(read.wait(kWaitMs));
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 8)->text(), "Nomads");

  Child<QPushButton>(window, "ExportCmd")->click();
  EXPECT_TRUE(install.ui.Warnings().empty()) << install.ui.Warnings()[0].title << ": " << install.ui.Warnings()[0].text;
  EXPECT_FALSE(install.ChangedDataFiles().empty());
}

}  // namespace
}  // namespace vh::ui
