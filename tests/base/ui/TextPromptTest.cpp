#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "base/PathText.h"
#include "base/ui/QtUserInterface.h"
#include "base/ui/TextPrompt.h"
#include "support/TempDir.h"
#include "support/ui/Child.h"
#include "support/ui/WhenModal.h"

namespace vh::ui {
namespace {

using test::Child;
using test::WhenModal;

QPoint ScreenCentre() { return QGuiApplication::primaryScreen()->geometry().center(); }

// Within a pixel or two: halving odd sizes rounds.
void ExpectNear(QPoint actual, QPoint expected) {
  EXPECT_LE((actual - expected).manhattanLength(), 2) << actual.x() << "," << actual.y();
}

// The dialogs of the start-up come up before any window of the program but the
// splash: each must find the middle of the screen by itself.
TEST(CentredDialogTest, ADialogWithoutAParentIsCentredOnTheScreen) {
  QtUserInterface ui;
  QPoint centre;
  WhenModal<QMessageBox>([&](QMessageBox& box) {
    centre = box.frameGeometry().center();
    box.accept();
  });
  ui.Warn("Read Race", "Error reading file 'x'");
  ExpectNear(centre, ScreenCentre());

  WhenModal<TextPrompt>([&](TextPrompt& prompt) {
    centre = prompt.frameGeometry().center();
    prompt.reject();
  });
  ui.PromptDirectory("MOO2 Directory", "Where is the game?", "/games/orion2/");
  ExpectNear(centre, ScreenCentre());
}

TEST(CentredDialogTest, ADialogOfAWindowIsCentredOnIt) {
  QWidget window;
  window.setGeometry(20, 30, 300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QtUserInterface ui(&window);
  QPoint centre;
  WhenModal<QMessageBox>([&](QMessageBox& box) {
    centre = box.frameGeometry().center();
    box.accept();
  });
  ui.Warn("Load Race", "Error loading race file 'x'");
  ExpectNear(centre, window.frameGeometry().center());
}

// The question asked when the game's files are missing is long: it wraps in a dialog of ordinary width.
TEST(TextPromptTest, ALongQuestionWraps) {
  const QString question =
      "One or more files required by Varnex Holl are missing from the specified game directory "
      "'/home/player/.wine/drive_c/GOG Games/Master of Orion 2/'.  Please confirm the directory where MOO2 is "
      "installed below.  Cancel to exit.";
  TextPrompt prompt(nullptr, "MOO2 Directory", question, "/games/", true);
  prompt.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
  EXPECT_LE(prompt.width(), 480);
  EXPECT_EQ(Child<QLabel>(prompt, "TextLabel")->text(), question);
  EXPECT_GT(Child<QLabel>(prompt, "TextLabel")->height(),
            2 * Child<QLabel>(prompt, "TextLabel")->fontMetrics().lineSpacing());
  EXPECT_LE(Child<QLabel>(prompt, "TextLabel")->width(), prompt.width());
}

TEST(TextPromptTest, OnlyADirectoryPromptHasBrowse) {
  TextPrompt text(nullptr, "Name", "Which name?", "x", false);
  EXPECT_EQ(text.findChild<QPushButton*>("BrowseCmd"), nullptr);
  TextPrompt directory(nullptr, "MOO2 Directory", "Which directory?", "x", true);
  EXPECT_EQ(Child<QPushButton>(directory, "BrowseCmd")->text(), "Browse...");
}

// Browse opens the folder chooser at what the box holds; the folder chosen goes into the box.
TEST(TextPromptTest, BrowseChoosesAFolderFromTheBoxsValue) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "orion2");
  const auto start = QString::fromStdString(PathToUtf8(dir.path()));
  const auto chosen = QString::fromStdString(PathToUtf8(dir / "orion2"));
  QtUserInterface ui;
  QString openedAt;
  WhenModal<TextPrompt>([&](TextPrompt& prompt) {
    WhenModal<QFileDialog>([&](QFileDialog& chooser) {
      openedAt = chooser.directory().absolutePath();
      EXPECT_EQ(chooser.fileMode(), QFileDialog::Directory);
      chooser.setDirectory(chosen);
      static_cast<QDialog&>(chooser).accept();
      QTimer::singleShot(0, &prompt, [&prompt] {
        EXPECT_EQ(QApplication::activeModalWidget(), &prompt);
        prompt.accept();
      });
    });
    Child<QPushButton>(prompt, "BrowseCmd")->click();
  });
  const auto answer = ui.PromptDirectory("MOO2 Directory", "Which directory?", PathToUtf8(dir.path()));
  EXPECT_EQ(openedAt, start);
  EXPECT_EQ(answer, PathToUtf8(dir / "orion2"));
}

TEST(TextPromptTest, CancelGivesAnEmptyAnswerAndOkTheTypedOne) {
  QtUserInterface ui;
  WhenModal<TextPrompt>([](TextPrompt& prompt) { prompt.reject(); });
  EXPECT_EQ(ui.Prompt("Copying CD Files", "Where is the CD?", "/media/cdrom/"), "");
  WhenModal<TextPrompt>([](TextPrompt& prompt) {
    EXPECT_EQ(Child<QLineEdit>(prompt, "AnswerInput")->text(), "/media/cdrom/");
    Child<QLineEdit>(prompt, "AnswerInput")->setText("/mnt/cd");
    prompt.accept();
  });
  EXPECT_EQ(ui.Prompt("Copying CD Files", "Where is the CD?", "/media/cdrom/"), "/mnt/cd");
}

TEST(NearestExistingFolderTest, TheFolderOfTheTextOrTheNearestAboveItThatExists) {
  const test::TempDir dir;
  std::filesystem::create_directories(dir / "Orion");
  const auto native = [](const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
  };
  EXPECT_EQ(NearestExistingFolder(native(dir / "Orion")), native(dir / "Orion"));
  EXPECT_EQ(NearestExistingFolder(native(dir / "Orion" / "drive_c" / "GOG Games" / "MOO2")), native(dir / "Orion"));
  EXPECT_EQ(NearestExistingFolder(""), QDir::homePath());
}

// The first run's prompt over the splash has its size and place before it is
// shown, centred where the splash is centred, whatever the splash's place reads
// while a window manager has not placed it yet (0,0).
// scripts/prompt-placement shows the same under openbox, paused at each start.
TEST(TextPromptTest, ItsSizeAndPlaceAreSettledBeforeItShows) {
  QDialog splash(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  splash.setFixedSize(500, 375);
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  splash.move(0, 0);
  TextPrompt prompt(&splash, "MOO2 Directory", "Where is Master of Orion II installed?", "/games/moo2", true);
  ASSERT_FALSE(prompt.isVisible());
  const auto placed = prompt.geometry();
  const auto centre = splash.screen()->geometry().center();
  EXPECT_LE(std::abs(placed.center().x() - centre.x()), 2);
  EXPECT_LE(std::abs(placed.center().y() - centre.y()), 2);
  EXPECT_GE(placed.height(), prompt.heightForWidth(placed.width()));
  prompt.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
  // Shown, it keeps its size, and its frame is centred there too.
  EXPECT_EQ(prompt.size(), placed.size());
  EXPECT_LE(std::abs(prompt.frameGeometry().center().x() - centre.x()), 2);
  EXPECT_LE(std::abs(prompt.frameGeometry().center().y() - centre.y()), 2);
  prompt.reject();
}

}  // namespace
}  // namespace vh::ui
