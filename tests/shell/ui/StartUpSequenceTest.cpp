/*
 * Runs the whole start-up through RunStartUp against a sample game in a temporary folder, with a
 * scripted interface that supplies prompt answers and records prompts, messages and statuses. A
 * test queues answers or stores settings first, runs the start, then checks the returned window,
 * or null where the start ended early, along with what was recorded. Sessions built over the same
 * paths share their state through the files there, which is how one test can start twice. Another
 * test hooks into the start to look at the windows when the hold begins.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/ui/QtUserInterface.h"
#include "game/GameDirectory.h"
#include "game/InstallSearch.h"
#include "game/SampleGame.h"
#include "race/Picks.h"
#include "shell/Session.h"
#include "shell/SettingKeys.h"
#include "shell/StartUpSteps.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"
#include "shell/ui/StartUpBenchmarkHook.h"
#include "shell/ui/StartUpSequence.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::Child;

// The splash's hold, passed in: the program holds it for kSplashHold.
constexpr std::chrono::milliseconds kNoHold{0};

// A player's machine: the sample game, an empty data directory and no settings yet.
struct StartUpTest : testing::Test {
  // Declared before the paths because members are initialised in declaration order and the three
  // below are built from it.
  test::TempDir dir;
  std::filesystem::path game = dir / "game";
  std::filesystem::path data = dir / "data";
  std::filesystem::path settings = dir / "config" / "MOO2VxHl.ini";

  // The config folder is not made here, so a test that writes the settings file itself has to
  // create the folder first.
  StartUpTest() {
    WriteSampleGame(game);
    std::filesystem::create_directories(data);
  }
  // Matches a whole status, not a part of one: "Zorgon" alone would not find "Zorgon (1/13)".
  bool Saw(const test::ScriptedUserInterface& ui, std::string_view status) const {
    return std::find(ui.statuses.begin(), ui.statuses.end(), status) != ui.statuses.end();
  }
};

TEST_F(StartUpTest, FirstStartAsksForTheGameAndShowsItsRaces) {
  test::ScriptedUserInterface ui;
  ui.promptAnswers.push_back(PathToUtf8(game));  // no trailing separator
  Session session(ui, data, settings);
  const auto window = RunStartUp(session, kNoHold);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // Qt also lists top-level widgets that are hidden, so a splash counts only while it is visible.
  const auto windows = QApplication::topLevelWidgets();
  EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
    return qobject_cast<SplashWindow*>(w) != nullptr && w->isVisible();
  }));  // the splash is gone

  // An assertion rather than an expectation, since the lines after it index the first prompt.
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].title, "MOO2 Directory");
  EXPECT_EQ(ui.prompts[0].text, "Enter the directory name for the location of 'Master of Orion II'.");
  EXPECT_EQ(ui.prompts[0].defaultAnswer, DirectoryText(DefaultGameDirectory()));
  // Compared in the form DirectoryText gives, which is also the form the settings are expected to
  // hold.
  EXPECT_EQ(DirectoryText(session.gameDir), DirectoryText(game));
  EXPECT_EQ(session.settings.GetIniString("Main", "GameDir", ""), DirectoryText(session.gameDir));
  EXPECT_EQ(session.settings.GetIniInt("Main", "Installed", 0), 1);
  // The text after << is evaluated only when the check fails, so index 0 is never read from an
  // empty list.
  EXPECT_TRUE(ui.Warnings().empty()) << ui.Warnings()[0].text;

  const std::vector<std::string> steps = {"Extracting Races...", "Backing up files...", "Loading MOO2 palette...",
                                          "Extracting & converting race pics...", "Reading race files..."};
  EXPECT_FALSE(Saw(ui, "Copying files from CD...")) << "every file was there";
  // Each search resumes where the last one stopped, so other statuses may come between the steps
  // but the order must hold. Once a step is missing, at stays at the end and every later step
  // fails too.
  auto at = ui.statuses.begin();
  for (const auto& step : steps) {
    at = std::find(at, ui.statuses.end(), step);
    EXPECT_NE(at, ui.statuses.end()) << step << " missing or out of order";
  }

  // The expected texts are worked out from the sample races themselves. DescribePicks also fills
  // score, so it has to run before the score label is compared.
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    const auto race = SampleGameRace(static_cast<int>(n));
    std::int16_t score = 0;
    const auto summary = DescribePicks(race.picks, score);
    EXPECT_EQ(Child<QLabel>(*window, "RaceNameLabel", n)->text(), ToQString(race.name)) << n;
    EXPECT_EQ(Child<QLabel>(*window, "RaceAttrLabel", n)->text(), ToQString(summary)) << n;
    EXPECT_EQ(Child<QLabel>(*window, "ScoreLabel", n)->text(), QString::number(score) + "%") << n;
    EXPECT_FALSE(Child<QLabel>(*window, "PortraitPic", n)->pixmap().isNull()) << n;
  }
  EXPECT_TRUE(std::filesystem::exists(data / "default.tec"));
  EXPECT_TRUE(std::filesystem::exists(data / "RaceS12.bmp"));
  window->close();

  // The second start: no prompt, the stored directory, no extraction.
  test::ScriptedUserInterface again;
  // The first session is still alive, so whatever this one needs must have been stored already.
  // Its interface has no answers queued: an unexpected prompt would count as Cancel.
  Session second(again, data, settings);
  const auto next = RunStartUp(second, kNoHold);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(again.prompts.empty());
  EXPECT_EQ(second.gameDir, session.gameDir);
  EXPECT_FALSE(Saw(again, "Extracting Races..."));
  EXPECT_FALSE(Saw(again, "Extracting & converting race pics..."));
  EXPECT_EQ(Child<QLabel>(*next, "RaceNameLabel", 12)->text(), ToQString(SampleGameRace(12).name));
  EXPECT_TRUE(again.Warnings().empty());
}

// What the windows were when the splash's hold began.
struct AtTheHold {
  bool splashShown = false;
  bool mainWindowShown = false;
};
// A global because the hook is a plain function without arguments. Empty means that the hook has
// not run.
std::optional<AtTheHold> atTheHold;

// Records visibility, not existence: a main window that is already built but still hidden counts
// as not shown.
void LookAtTheWindows() {
  const auto windows = QApplication::topLevelWidgets();
  const auto shown = [&](auto isKind) {
    return std::any_of(windows.begin(), windows.end(), [&](QWidget* w) { return isKind(w) && w->isVisible(); });
  };
  atTheHold = AtTheHold{shown([](QWidget* w) { return qobject_cast<SplashWindow*>(w) != nullptr; }),
                        shown([](QWidget* w) { return qobject_cast<MainWindow*>(w) != nullptr; })};
}

// The hold begins once the last race file is read, with the splash up and the
// main window not yet shown.
TEST_F(StartUpTest, TheSplashIsHeldAfterTheLastStepAndBeforeTheMainWindow) {
  // Pins the program's real hold here, since the tests pass kNoHold and would not notice a change
  // to it.
  EXPECT_EQ(kSplashHold, std::chrono::milliseconds{2000});
  test::ScriptedUserInterface ui;
  ui.promptAnswers.push_back(PathToUtf8(game));
  Session session(ui, data, settings);
  // Cleared first, so that a value found later can only come from this run.
  atTheHold.reset();
  SetStartUpBenchmarkHook(&LookAtTheWindows);
  const auto window = RunStartUp(session, kNoHold);
  // Unhooked before the assertions, because a failing ASSERT leaves the test at once and the hook
  // would stay set for the tests after it.
  SetStartUpBenchmarkHook(nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(atTheHold.has_value());
  EXPECT_TRUE(atTheHold->splashShown);
  EXPECT_FALSE(atTheHold->mainWindowShown);
  EXPECT_EQ(ui.statuses.back(), "Reading race files...");
  EXPECT_TRUE(window->isVisible());
}

TEST_F(StartUpTest, CancelAtTheFirstRunPromptEndsTheStartPlainlyAndStoresNothing) {
  test::ScriptedUserInterface ui;  // no answer: Cancel
  Session session(ui, data, settings);
  EXPECT_EQ(RunStartUp(session, kNoHold), nullptr);
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_TRUE(ui.Warnings().empty()) << ui.Warnings()[0].text;
  ASSERT_FALSE(ui.messages.empty());
  // The whole message is compared, icon included: giving up is told as information, not as a
  // warning.
  EXPECT_EQ(ui.messages.back(),
            (test::RecordedMessage{MessageIcon::Information, "Start Up", std::string(kNoGameDirectoryGiven)}));
  // The directory's key must be absent altogether, while for the installed flag it is enough that
  // it is not 1.
  EXPECT_FALSE(session.settings.Has(setting::kGameDir));
  EXPECT_NE(session.settings.Get(setting::kInstalled), 1);
}

TEST_F(StartUpTest, ADamagedSettingsFileIsNamedBeforeTheFirstRunSetsItUpAgain) {
  // The damaged file has to be in place before the Session is built over it.
  std::filesystem::create_directories(settings.parent_path());
  test::WriteAll(settings, Bytes{0x13, 0x37, '\n', 0xFF, 0x00});  // not the program's text
  test::ScriptedUserInterface ui;
  ui.promptAnswers.push_back(PathToUtf8(game));
  Session session(ui, data, settings);
  ASSERT_NE(RunStartUp(session, kNoHold), nullptr);
  ASSERT_FALSE(ui.Warnings().empty());
  const auto warning = ui.Warnings()[0].text;
  EXPECT_NE(warning.find(Quoted(settings)), std::string::npos) << warning;
  EXPECT_NE(warning.find("does not say that Varnex Holl is set up"), std::string::npos) << warning;
  EXPECT_NE(warning.find("Replaced Races"), std::string::npos) << warning;
  // The damage does not stop the start: the queued answer is still used and the set-up is
  // recorded.
  EXPECT_EQ(session.settings.GetIniInt("Main", "Installed", 0), 1);
}

TEST_F(StartUpTest, CancelWhenTheGameFilesAreMissingEndsTheProgram) {
  test::ScriptedUserInterface ui;
  Session session(ui, data, settings);
  // Storing these two settings by hand stands for a finished first run, so the start goes on to
  // the file check, with a directory that was never made.
  session.settings.PutIniInt("Main", "Installed", 1);
  session.settings.PutIniString("Main", "GameDir", PathToUtf8(dir / "nowhere") + kPathSeparator);
  EXPECT_EQ(RunStartUp(session, kNoHold), nullptr);  // the "MOO2 Directory" prompt of the file check, cancelled
  ASSERT_FALSE(ui.prompts.empty());
  EXPECT_EQ(ui.prompts.back().title, "MOO2 Directory");
  // The first-run prompt has the same title, so only this text shows that the file check asked.
  EXPECT_NE(ui.prompts.back().text.find("One or more files required by Varnex Holl are missing"), std::string::npos);
}

TEST_F(StartUpTest, AFailureThatNoStepHandlesIsReportedAndEndsTheStart) {
  test::ScriptedUserInterface ui;
  Session session(ui, data, settings);
  // The largest signed 16-bit value is 32767. The game directory stored below is a good one, which
  // leaves this setting as the cause of the failure.
  session.settings.PutIniString("Options", "Normalize", "99999");  // does not fit 16 bits
  session.settings.PutIniInt("Main", "Installed", 1);
  session.settings.PutIniString("Main", "GameDir", PathToUtf8(game) + kPathSeparator);
  EXPECT_EQ(RunStartUp(session, kNoHold), nullptr);
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Start Up");
  EXPECT_NE(ui.Warnings()[0].text.find("Normalize"), std::string::npos) << ui.Warnings()[0].text;
}

TEST_F(StartUpTest, AnExportFromTheMainWindowReachesTheGameFiles) {
  test::ScriptedUserInterface ui;
  ui.promptAnswers.push_back(PathToUtf8(game));
  Session session(ui, data, settings);
  const auto window = RunStartUp(session, kNoHold);
  ASSERT_NE(window, nullptr);
  // The record is changed in the session directly, not through the window, so the export must read
  // the session as it stands at the click.
  EXPECT_TRUE(SetFixedText(session.races[0].RaceName, "Zorgon"));
  session.races[0].Picks[0] = 3;
  // click() runs the connected slots before it returns, and the checks below rely on the export
  // being finished by then.
  Child<QPushButton>(*window, "ExportCmd")->click();
  EXPECT_TRUE(ui.Warnings().empty()) << ui.Warnings()[0].text;
  EXPECT_EQ(std::count(ui.statuses.begin(), ui.statuses.end(), "Exporting Names..."), 1);
  // The status counts from 1 while slots count from 0: slot 0 shows as 1/13 and slot 12 as 13/13.
  EXPECT_TRUE(Saw(ui, "Zorgon (1/13)"));
  EXPECT_TRUE(Saw(ui, ToQString(SampleGameRace(12).name).toStdString() + " (13/13)"));
  EXPECT_FALSE(ui.hourglass);
  const auto strings = ReadFileBytes(ResolveGameFile(session.gameDir, "estrings.lbx"), 1 << 24);
  const std::string text(strings.begin(), strings.end());
  // The length 7 keeps the zero byte after the six letters, which a plain C string would drop. The
  // match therefore shows the new name ended properly and the next race's name directly behind it.
  EXPECT_NE(text.find(std::string("Zorgon\0", 7) + SampleGameRace(1).name), std::string::npos);
  const auto picks = ReadFileBytes(ResolveGameFile(session.gameDir, "racestuf.lbx"), 1 << 24);
  // The 3 put into Picks[0] above must turn up in the file; at() throws if the file is too short
  // to hold this offset.
  EXPECT_EQ(picks.at(6288), 3);
}

}  // namespace
}  // namespace vh::ui
