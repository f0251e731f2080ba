/*
 * Drives the main window through its buttons, menu actions and keys, then checks its labels, the
 * session and the files left on disk. The fixture's session ties a temporary data folder, with the
 * settings file inside it, to a scripted user interface that records messages, prompts and file
 * dialogs and answers them from queues. Answers have to be queued before the command that asks for
 * them; a question with no answer queued counts as cancelled. Modal windows run inside the click
 * or trigger that opens them, so their script is set up first with WhenModal and the results are
 * checked once the click returns. Slots count from 0 in the session and the child widgets, but
 * from 1 in the "RaceN" settings keys.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "base/DataFolderLock.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "base/UserPaths.h"
#include "base/ui/Controls.h"
#include "base/ui/QtUserInterface.h"
#include "base/ui/TextPrompt.h"
#include "game/GameDirectory.h"
#include "game/SampleGame.h"
#include "race/RaceFile.h"
#include "shell/Session.h"
#include "shell/SettingKeys.h"
#include "shell/Settings.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"
#include "support/OtherRun.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/ui/Child.h"
#include "support/ui/HelpTopics.h"
#include "support/ui/WhenModal.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/TechNames.h"
#include "techtree/ui/TechTreeEditorWindow.h"

namespace vh::ui {
namespace {

using test::Child;

// The main window's own help window, once a Help command has opened it.
HelpWindow* OwnHelp(const MainWindow& window) {
  // An empty name matches whatever the child is called. The search stays with direct children
  // because a dialog over this window can have a help window of its own, which a recursive search
  // could return instead. The result is null until a Help command or F1 has created the window.
  return window.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

// Members are constructed in the order they are declared, and the session is given the interface
// and the folder's path, so it has to stay the last of the three. It is also destroyed first,
// while both still exist.
struct MainWindowTest : testing::Test {
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  Session session{ui, dir.path(), dir / "MOO2VxHl.ini"};

  // The tree is put straight into the session, so a test needs no "default.tec" to begin with; the
  // tree tests can then tell that the file they read was written by the command.
  MainWindowTest() { session.defaultTree = MakeDefaultTechTree(); }

  // A race file of the data directory with the given name and picks; its full path.
  std::string SaveRaceFile(std::string_view name, std::uint8_t government = 0) {
    // The braces zero the whole record, so a saved race differs from an empty one only in its name
    // and government.
    RaceRecord race{};
    EXPECT_TRUE(SetFixedText(race.RaceName, name));
    race.Picks[0] = government;
    const auto path = PathToUtf8(dir / (std::string(name) + ".rac"));
    EXPECT_TRUE(SaveRace(session.ws, path, race));
    return path;
  }
};

// Drives the first modal window that comes up, then closes it if act left it open.
template <typename Window>
void WhenModal(const std::function<void(Window&)>& act) {
  // The timer fires once an event loop runs again, which is the loop of the modal window about to
  // open. This therefore has to be called before the click that opens the window, since that click
  // does not return until the window closes. The function is captured by value because this call
  // has returned long before the timer fires.
  QTimer::singleShot(0, [act] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    act(*window);
    // A modal window still open here would keep the opening click from returning, and the test
    // would hang.
    if (window->isVisible()) window->reject();
  });
}

TEST_F(MainWindowTest, RowsCaptionsAndMenus) {
  MainWindow window(session);
  EXPECT_EQ(window.windowTitle(), "Master of Orion II - Varnex Holl");
  // The access keys run through the digits first and then the letters: slots 0 to 8 get 1 to 9,
  // and from slot 9 on the letter is A plus the slot less 9, so slot 12 gives A + 3 = D.
  EXPECT_EQ(Child<QPushButton>(window, "SelectRaceCmd", 0)->text(), "&1");
  EXPECT_EQ(Child<QPushButton>(window, "SelectRaceCmd", 8)->text(), "&9");
  EXPECT_EQ(Child<QPushButton>(window, "SelectRaceCmd", 9)->text(), "&A");
  EXPECT_EQ(Child<QPushButton>(window, "SelectRaceCmd", 12)->text(), "&D");
  EXPECT_EQ(Child<QLabel>(window, "ReplLabel", 0)->text(), "(Alkari)");
  EXPECT_EQ(Child<QLabel>(window, "ReplLabel", 11)->text(), "(Silicoid)");
  EXPECT_EQ(Child<QLabel>(window, "ReplLabel", 12)->text(), "(Trilarian)");
  EXPECT_EQ(Child<QPushButton>(window, "ExportCmd")->text(), "E&xport Races!");
  EXPECT_EQ(Child<QAction>(window, "MenuOptionsNormalize")->text(), "Race &Normalization");
  EXPECT_TRUE(Child<QAction>(window, "MenuOptionsNormalize")->isCheckable());
}

TEST_F(MainWindowTest, LoadShowsTheTreeCommentAndTheNormalizationFlag) {
  // The flag is set before the window is built, as the check mark is taken from the session during
  // construction; hence a second window for the other value.
  session.normalize = 0;
  MainWindow off(session);
  EXPECT_FALSE(Child<QAction>(off, "MenuOptionsNormalize")->isChecked());
  // The comment is a field of 80 characters filled up with spaces, and the full text keeps them:
  // 17 characters of text and 63 spaces.
  EXPECT_EQ(Child<ElidedLabel>(off, "DefTechLabel")->FullText(), "Default Tech Tree" + QString(63, ' '));
  session.normalize = 1;
  MainWindow on(session);
  EXPECT_TRUE(Child<QAction>(on, "MenuOptionsNormalize")->isChecked());
}

TEST_F(MainWindowTest, DisplayRaceShowsNameSummaryAndScore) {
  MainWindow window(session);
  // The record is changed behind the window's back; its row shows the change only after
  // DisplayRace.
  auto& race = session.races[3];
  EXPECT_TRUE(SetFixedText(race.RaceName, "Zorgon"));
  race.Picks[0] = 2;
  // Each pick left over adds 10 points to a base of 100, so 6 left give 100 + 60 = 160%.
  race.Picks[pick::Warlord] = 1;  // +4: 10 - 4 = 6 picks left, 160%
  window.DisplayRace(3);
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 3)->text(), "Zorgon");
  EXPECT_EQ(Child<QLabel>(window, "RaceAttrLabel", 3)->text(), "Dictatorship, Warlord");
  EXPECT_EQ(Child<QLabel>(window, "ScoreLabel", 3)->text(), "160%");
  // The neighbouring row still has the placeholder text it was built with, which shows that
  // DisplayRace touches one row only.
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 2)->text(), "Race Name");
}

TEST_F(MainWindowTest, AccessKeysPressTheSlotButtons) {
  MainWindow window(session);
  window.show();
  window.activateWindow();
  // Shortcuts are matched only for the active window, so keys sent before it is active would be
  // lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy spy(&window, &MainWindow::SelectRaceClicked);
  // Alt+C is the third letter after the nine digits: 9 + 2 = slot 11, counted from 0. The signal
  // carries that index, not the caption.
  QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::AltModifier);
  QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::AltModifier);
  QTest::keyClick(window.windowHandle(), Qt::Key_1, Qt::AltModifier);
  // A button pressed by its access key shows the press briefly before it clicks.
  ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() >= 3; })) << spy.count();
  // The wait above ends at three or more clicks; this exact count catches a key that pressed two
  // buttons.
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(0).at(0).value<std::size_t>(), 11u);
  EXPECT_EQ(spy.at(1).at(0).value<std::size_t>(), 9u);
  EXPECT_EQ(spy.at(2).at(0).value<std::size_t>(), 0u);
  EXPECT_EQ(ui.fileDialogs.size(), 3u);  // each opened the race file dialog (cancelled)
}

TEST_F(MainWindowTest, ChoosingARaceFileChangesOnlyThatRowAndItsKey) {
  MainWindow window(session);
  const auto path = SaveRaceFile("Zorgon", 2);
  // The answer must be in the queue before the click, because the file dialog is asked for and
  // answered within it.
  ui.fileAnswers.push_back(path);
  Child<QPushButton>(window, "SelectRaceCmd", 4)->click();
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 4)->text(), "Zorgon");
  EXPECT_EQ(Child<QLabel>(window, "RaceAttrLabel", 4)->text(), "Dictatorship");
  EXPECT_EQ(Child<QLabel>(window, "ScoreLabel", 4)->text(), "200%");  // nothing picked: all ten picks left
  // Rows that were never loaded keep their placeholder, so a reload of the other slots would show
  // here as a changed name.
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (slot == 4) continue;
    EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", slot)->text(), "Race Name") << slot;
  }
  // Slot 4 is stored under "Race5", and a file picked in the dialog is stored with its full path.
  EXPECT_EQ(session.settings.GetIniString("Races", "Race5", ""), path);
  const auto ini = ReadFileBytes(session.settings.path(), 1 << 16);
  // The raw text is searched because reading the key with an empty default could not tell a
  // missing key from an empty one. The equals sign keeps "Race10=" and the keys after it from
  // matching.
  EXPECT_EQ(std::string(ini.begin(), ini.end()).find("Race1="), std::string::npos);
}

TEST_F(MainWindowTest, EachRowShowsItsPortraitOrAnEmptyFrame) {
  session.palettes.raw = test::TestPalette();
  // Both forms of the palette are set from the same source, so the bitmap written below uses the
  // very colours the window loads it with.
  session.palettes.game = ToGamePalette(session.palettes.raw);
  // The number in the picture's name is the slot counted from 0, unlike the number in the settings
  // key. Only slot 6 gets a picture, so the portrait is the one difference between the two rows.
  dir.Write("RaceS6.bmp", test::MakeBitmap(test::PatternImage(76, 88), session.palettes.game));
  for (const std::size_t slot : {6, 7})
    EXPECT_TRUE(SetFixedText(session.races[slot].RaceName, "Zorgon"));  // races in both
  MainWindow window(session);
  window.DisplayRace(6);
  window.DisplayRace(7);
  const auto portrait = Child<QLabel>(window, "PortraitPic", 6)->pixmap();
  ASSERT_FALSE(portrait.isNull());
  EXPECT_LE(portrait.height(), Child<QLabel>(window, "PortraitPic", 6)->height());
  // A missing portrait is an ordinary case: the row shows a boxed frame with no pixmap, and the
  // player gets no message.
  EXPECT_TRUE(Child<QLabel>(window, "PortraitPic", 7)->pixmap().isNull());
  EXPECT_EQ(Child<QLabel>(window, "PortraitPic", 7)->frameShape(), QFrame::Box);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowTest, LoadAllRacesShowsEverySlotOfTheSettings) {
  // "Race2" is slot 1. The other slots have no file named in the settings.
  session.settings.PutIniString("Races", "Race2", SaveRaceFile("Krell"));
  MainWindow window(session);
  window.LoadAllRaces();
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 1)->text(), "Krell");
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 0)->text(), "");  // no file: read message, the empty record shown
  // One warning for each of the twelve slots without a file; the slot that loaded adds none.
  EXPECT_EQ(ui.Warnings().size(), 12u);
}

// Beside "Restore Game Files...": the saved game as it was before the last update.
TEST_F(MainWindowTest, RestoreSavedGameAsksForTheSavedGame) {
  MainWindow window(session);
  EXPECT_EQ(Child<QAction>(window, "MenuFileRestoreSave")->text(), "Restore &Saved Game...");
  // No file answer is queued, so the dialog is cancelled: the command must ask once and then end
  // without a message.
  Child<QAction>(window, "MenuFileRestoreSave")->trigger();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Open Saved Game");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainWindowTest, CancelInTheGameDirectoryPromptKeepsTheDirectory) {
  session.gameDir = "/games/orion2/";
  MainWindow window(session);
  // No prompt answer is queued yet, so this first round is the cancelled one.
  Child<QAction>(window, "MenuFileGameDir")->trigger();
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].defaultAnswer, "/games/orion2/");
  EXPECT_EQ(session.gameDir, "/games/orion2/");
  // The settings file does not exist before the first write, so its absence proves that cancelling
  // stored nothing at all.
  EXPECT_FALSE(std::filesystem::exists(session.settings.path()));
  ui.promptAnswers.push_back("/games/other");
  Child<QAction>(window, "MenuFileGameDir")->trigger();
  // The answer came without a closing slash. One is added before the directory is kept, in the
  // session and in the settings alike, because file names are appended to it directly.
  EXPECT_EQ(session.gameDir, "/games/other/");
  EXPECT_EQ(session.settings.GetIniString("Main", "GameDir", ""), "/games/other/");
}

TEST_F(MainWindowTest, TogglingNormalizationTwiceReturnsToTheFirstValue) {
  MainWindow window(session);
  // Normalization is on in a new session. The rest of the test counts on starting from 1, so it
  // stops here if that changes.
  ASSERT_TRUE(Child<QAction>(window, "MenuOptionsNormalize")->isChecked());
  Child<QAction>(window, "MenuOptionsNormalize")->trigger();
  EXPECT_FALSE(Child<QAction>(window, "MenuOptionsNormalize")->isChecked());
  EXPECT_EQ(session.normalize, 0);
  // Each toggle has to reach three places: the check mark, the session's value and the settings
  // file.
  EXPECT_EQ(session.settings.GetIniString("Options", "Normalize", ""), "0");
  Child<QAction>(window, "MenuOptionsNormalize")->trigger();
  EXPECT_TRUE(Child<QAction>(window, "MenuOptionsNormalize")->isChecked());
  EXPECT_EQ(session.normalize, 1);
  EXPECT_EQ(session.settings.GetIniString("Options", "Normalize", ""), "1");
}

TEST_F(MainWindowTest, ModifyTreeCancelSavesTheTreeUnchanged) {
  MainWindow window(session);
  // A copy, because the editor works on behalf of the session's own tree and a leaked edit would
  // change both sides of a comparison by reference.
  const auto before = session.defaultTree;
  WhenModal<TechTreeEditorWindow>([](TechTreeEditorWindow& editor) {
    // The Remove button acts on the selected rows, so a row is selected first; without a real
    // edit, Cancel would have nothing to throw away.
    Child<QListWidget>(editor, "OnList")->item(0)->setSelected(true);
    Child<QPushButton>(editor, "RemoveCmd")->click();
    Child<QPushButton>(editor, "CancelCmd")->click();
  });
  Child<QPushButton>(window, "TechCmd")->click();
  EXPECT_EQ(session.defaultTree, before);
  // The tree file is written even after Cancel, with the tree as it was before the editor opened.
  EXPECT_EQ(ReadTechTreeFile(dir / "default.tec"), before);
}

TEST_F(MainWindowTest, ModifyTreeOkSavesTheEditAndShowsItsComment) {
  MainWindow window(session);
  WhenModal<TechTreeEditorWindow>([](TechTreeEditorWindow& editor) {
    Child<QListWidget>(editor, "OnList")->findItems("Death Ray", Qt::MatchExactly).first()->setSelected(true);
    Child<QPushButton>(editor, "RemoveCmd")->click();
    Child<QLineEdit>(editor, "CommentInput")->setText("No death rays");
    Child<QPushButton>(editor, "OKCmd")->click();
  });
  Child<QPushButton>(window, "TechCmd")->click();
  EXPECT_EQ(session.defaultTree.Status[*TechNumber("Death Ray")], kTechOffTree);
  // 13 characters of comment and 67 spaces fill the field of 80. The label has to be refreshed
  // after the editor closes, as the window already showed the earlier comment.
  EXPECT_EQ(Child<ElidedLabel>(window, "DefTechLabel")->FullText(), "No death rays" + QString(67, ' '));
  // The session and the file must agree after OK, or the next start would bring back a different
  // tree.
  EXPECT_EQ(ReadTechTreeFile(dir / "default.tec"), session.defaultTree);
}

// The main window is fixed-size: an 80-character comment of the widest characters
// is cut short in its label, whole in the tooltip, and the window stays as it was.
TEST_F(MainWindowTest, ALongTreeCommentNeverWidensTheWindow) {
  const QString wide(80, 'W');
  MainWindow window(session);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto size = window.size();
  WhenModal<TechTreeEditorWindow>([&](TechTreeEditorWindow& editor) {
    Child<QLineEdit>(editor, "CommentInput")->setText(wide);
    Child<QPushButton>(editor, "OKCmd")->click();
  });
  Child<QPushButton>(window, "TechCmd")->click();
  // A changed label only asks for a new layout; that request is handled in the event loop. Without
  // this the size would be compared before the window had a chance to grow.
  QApplication::processEvents();
  EXPECT_EQ(window.size(), size);
  EXPECT_EQ(Child<ElidedLabel>(window, "DefTechLabel")->toolTip(), wide);
  EXPECT_TRUE(Child<ElidedLabel>(window, "DefTechLabel")->text().endsWith(QChar(0x2026)))
      << "the label ends in an ellipsis";
  // The label's geometry is in its parent's coordinates, so its right edge can be compared with
  // the parent's width directly.
  EXPECT_LE(Child<ElidedLabel>(window, "DefTechLabel")->geometry().right(),
            Child<ElidedLabel>(window, "DefTechLabel")->parentWidget()->width());

  // The same comment read from "default.tec" at start-up.
  MainWindow next(session);
  next.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
  EXPECT_EQ(next.size(), size);
  // At 80 characters the comment fills its field, so no padding follows it here.
  EXPECT_EQ(Child<ElidedLabel>(next, "DefTechLabel")->FullText(), wide);
}

// A 20-character name of the widest characters fits its row.
TEST_F(MainWindowTest, ARowHoldsTwentyWideCharacters) {
  EXPECT_TRUE(SetFixedText(session.races[0].RaceName, std::string(20, 'W')));
  MainWindow window(session);
  window.DisplayRace(0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto* name = Child<QLabel>(window, "RaceNameLabel", 0);
  // The contents rectangle leaves out the label's frame and margins, so this compares the room
  // there really is for text with the width of the name in the label's own font.
  EXPECT_GE(name->contentsRect().width(), name->fontMetrics().horizontalAdvance(QString(20, 'W')));
}

// F1 opens the help at the window's topic from the main window and from a modal
// window over it, whose help stays usable while it is up; Esc closes the help;
// the platform's quit keys (Ctrl+Q on Linux, none on Windows, where Alt+F4 closes
// a window) quit as Close does.
TEST_F(MainWindowTest, TheUsualKeys) {
  MainWindow window(session);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F1);
  ASSERT_NE(OwnHelp(window), nullptr);
  EXPECT_TRUE(OwnHelp(window)->isVisible());
  ASSERT_NE(Child<QListWidget>(*OwnHelp(window), "ContentsList")->currentItem(), nullptr);
  EXPECT_EQ(Child<QListWidget>(*OwnHelp(window), "ContentsList")->currentItem()->text(), "The main window");
  // The key goes to the list inside the help window, so it also checks that a child with the focus
  // lets Esc through to the window.
  QTest::keyClick(Child<QListWidget>(*OwnHelp(window), "ContentsList"), Qt::Key_Escape);
  EXPECT_FALSE(OwnHelp(window)->isVisible()) << "Esc closes the help";

  HelpWindow* designerHelp = nullptr;
  // Closing the designer asks a question through the scripted interface, so the answer is queued
  // before the designer opens.
  ui.messageAnswers.push_back(MessageAnswer::No);  // "Save Race?" when closing: no
  WhenModal<QDialog>([&](QDialog& designer) {
    // The key is sent where a player's would arrive: to the widget with the focus, or to the
    // dialog itself if none has it.
    QTest::keyClick(designer.focusWidget() != nullptr ? designer.focusWidget() : &designer, Qt::Key_F1);
    designerHelp = designer.findChild<HelpWindow*>();
    ASSERT_NE(designerHelp, nullptr);
    EXPECT_TRUE(designerHelp->isVisible());
    ASSERT_NE(Child<QListWidget>(*designerHelp, "ContentsList")->currentItem(), nullptr);
    EXPECT_EQ(Child<QListWidget>(*designerHelp, "ContentsList")->currentItem()->text(), "The race designer");
    // A modal window blocks all others but its own child windows.
    EXPECT_EQ(designerHelp->parentWidget(), &designer) << "the help can be read and used";
    designer.findChild<QPushButton*>("CloseCmd")->click();
  });
  Child<QPushButton>(window, "DesignCmd")->click();
  // F1 in the designer must open the designer's own help window and not bring back the one closed
  // above.
  EXPECT_FALSE(OwnHelp(window)->isVisible()) << "the main window's help stayed closed";

  const auto* exit = window.findChild<QAction*>("MenuFileExit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->shortcuts(), QKeySequence::keyBindings(QKeySequence::Quit));
  for (const auto& keys : exit->shortcuts()) {
    // Each quit key hides the window, so it is shown and made active again before the next one is
    // tried. With no quit keys on the platform the loop does not run.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, keys);
    EXPECT_FALSE(window.isVisible()) << keys.toString().toStdString();
  }
}

// F1 works before the main window is there too: in the first-run question, say.
TEST_F(MainWindowTest, F1InAStartUpQuestionOpensItsHelp) {
  // This test builds no main window, so the handler for F1 is installed here directly.
  InstallHelpKey();
  // The scripted interface would answer without showing a window; the real one is needed for a
  // prompt that can receive keys.
  QtUserInterface desktop;
  HelpWindow* help = nullptr;
  test::WhenModal<TextPrompt>([&](TextPrompt& prompt) {
    QTest::keyClick(Child<QLineEdit>(prompt, "AnswerInput"), Qt::Key_F1);
    help = prompt.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The contents list must be filled with every topic, although no main window has set the help
    // up.
    EXPECT_EQ(Child<QListWidget>(*help, "ContentsList")->count(), test::HelpTopics(*help).size());
    prompt.reject();
  });
  desktop.PromptDirectory("MOO2 Directory", "Enter the directory name for the location of 'Master of Orion II'.",
                          "/games/");
  // Still null if the prompt never came up, in which case none of the checks inside the callback
  // ran.
  EXPECT_NE(help, nullptr);
}

TEST_F(MainWindowTest, HelpCommandsOpenTheManual) {
  MainWindow window(session);
  Child<QAction>(window, "MenuHelpContents")->trigger();
  auto* help = OwnHelp(window);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  const auto topics = test::HelpTopics(*help);
  EXPECT_TRUE(topics.contains("The main window"));
  EXPECT_TRUE(topics.contains("Using Help"));
  // These are the object names of the windows. Each one must map to a topic the manual really has,
  // or F1 there would have nothing to show; renaming a heading of the manual breaks this.
  for (const auto* name : {"MOO2MainFrm", "MOO2RaceFrm", "RulerFrm", "ShipFrm", "PicFrm", "TechTreeFrm"}) {
    EXPECT_TRUE(topics.contains(HelpTopicOf(name))) << name << ": its F1 topic is in the manual";
  }
  ASSERT_NE(help->findChild<QTabWidget*>(), nullptr);
  EXPECT_EQ(help->findChild<QTabWidget*>()->count(), 2);
  EXPECT_TRUE(HelpManual().contains("The help window has two tabs")) << "\"Using Help\" says what the window has";
  // A search finds parts of words and ignores case: the same fragment is tried in small and in
  // capital letters, and a fragment found nowhere gives an empty list.
  EXPECT_TRUE(help->Search("normaliz").contains("The Options menu"));
  EXPECT_TRUE(help->Search("NORMALIZ").contains("Applying races to a saved game"));
  EXPECT_TRUE(help->Search("zzqx").isEmpty());
  Child<QAction>(window, "MenuHelpSearch")->trigger();
  Child<QLineEdit>(*help, "SearchInput")->setText("backup");
  EXPECT_GE(Child<QListWidget>(*help, "SearchResults")->count(), 1);
  Child<QAction>(window, "MenuHelpHow")->trigger();
  // Contents, Search and How to Use Help must all reuse the window the first of them created;
  // comparing the pointers shows that no second one took its place.
  EXPECT_EQ(OwnHelp(window), help);  // one help window
  window.close();
  EXPECT_FALSE(help->isVisible());  // it closes with the main window
}

TEST_F(MainWindowTest, ExtractRacesShowsTheGamesOwnRaces) {
  WriteSampleGame(dir / "game");
  // The session expects the game directory to end in a separator, so one is added to the bare
  // path.
  session.gameDir = PathToUtf8(dir / "game") + kPathSeparator;
  MainWindow window(session);
  Child<QAction>(window, "MenuFileExtract")->trigger();
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", n)->text(), ToQString(SampleGameRace(static_cast<int>(n)).name))
        << n;
  }
  // An extracted race is stored by its bare file name, whereas a file picked in the dialog is
  // stored with its full path.
  EXPECT_EQ(session.settings.GetIniString("Races", "Race1", ""), "Alkari.rac");
  EXPECT_TRUE(std::filesystem::exists(dir / "Alkari.rac"));
  EXPECT_TRUE(ui.Warnings().empty());
  // The wait cursor must be off again afterwards, on success here and on failure in the next test.
  EXPECT_FALSE(ui.hourglass);
}

TEST_F(MainWindowTest, ExtractRacesReportsAGameThatIsNotThere) {
  session.gameDir = PathToUtf8(dir / "nowhere") + kPathSeparator;
  MainWindow window(session);
  Child<QAction>(window, "MenuFileExtract")->trigger();
  // The missing game is reported once for the whole command, not once for each race.
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Extract Races");
  EXPECT_FALSE(ui.hourglass);
}

TEST_F(MainWindowTest, ACommandWhileAnotherRunHoldsTheDataFolderSaysSoAndChangesNothing) {
  WriteSampleGame(dir / "game");
  session.gameDir = PathToUtf8(dir / "game") + kPathSeparator;
  MainWindow window(session);
  // vh, or a second desktop application, at work in the same data folder.
  test::OtherRun other(dir.path());
  std::vector<std::string> told;
  std::chrono::milliseconds waited{0};
  // Both hooks of the lock wait are replaced, so the test goes through the whole waiting time
  // without sleeping: the pause only adds up what it was asked to wait and returns true to go on
  // waiting.
  session.ws.lockWait.waiting = [&](const std::string& text) { told.push_back(text); };
  session.ws.lockWait.pause = [&](std::chrono::milliseconds time) {
    waited += time;
    return true;
  };
  Child<QAction>(window, "MenuFileExtract")->trigger();
  // The waiting notice is given once, however many pauses follow it.
  EXPECT_EQ(told, std::vector<std::string>{LockWaitText(dir.path())});
  // The pauses add up to exactly the limit, after which the command gives up with a warning.
  EXPECT_EQ(waited, kLockWaitLimit);
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Extract Races");
  EXPECT_NE(ui.Warnings()[0].text.find("Another Varnex Holl is at work"), std::string::npos) << ui.Warnings()[0].text;
  EXPECT_FALSE(std::filesystem::exists(dir / "Alkari.rac"));

  other.Release();
  // The same command in the same window goes through once the lock is free, so the failed attempt
  // left nothing behind that blocks it.
  Child<QAction>(window, "MenuFileExtract")->trigger();
  EXPECT_TRUE(std::filesystem::exists(dir / "Alkari.rac"));
}

// The player may take all the time they like over a question or the designer:
// another run can write meanwhile, and this one takes the lock only to write.
TEST_F(MainWindowTest, TheDataFolderIsFreeWhileTheWindowWaitsForThePlayer) {
  WriteSampleGame(dir / "game");
  session.gameDir = PathToUtf8(dir / "game") + kPathSeparator;
  MainWindow window(session);
  std::vector<std::string> heldWhileAsking;
  ui.asking = [&](const std::string& title) {
    // While a question is up, the probe tries to take the data folder's lock as another run would.
    // If it fails, the command is holding the lock, and the question's title is noted. A lock the
    // probe does get is a temporary and is dropped at once.
    if (!FileLock::TryTake(dir / kLockFileName)) heldWhileAsking.push_back(title);
  };
  const std::vector<std::pair<std::string, std::function<void()>>> commands = {
      {"a slot button", [&] { Child<QPushButton>(window, "SelectRaceCmd", 2)->click(); }},
      {"Set Game Directory", [&] { Child<QAction>(window, "MenuFileGameDir")->trigger(); }},
      {"Apply", [&] { window.findChild<QPushButton*>("ApplyCmd")->click(); }},
      {"Restore Saved Game", [&] { Child<QAction>(window, "MenuFileRestoreSave")->trigger(); }},
      {"Edit an Existing Race", [&] { window.findChild<QPushButton*>("EditCmd")->click(); }},
  };
  for (const auto& [name, run] : commands) {
    SCOPED_TRACE(name);
    run();
  }
  // The slot button, Apply, Restore Saved Game and Edit each open a file dialog, and Set Game
  // Directory opens a prompt. Without this count, a command that never asked would pass unnoticed.
  EXPECT_EQ(ui.fileDialogs.size() + ui.prompts.size(), 4u + 1u) << "each command asked";
  // The text after the check is evaluated only when the check fails, so the first element is read
  // only if there is one.
  EXPECT_TRUE(heldWhileAsking.empty()) << heldWhileAsking[0];

  // Starts as false so that the test also fails if the designer never opens.
  bool freeWhileDesigning = false;
  ui.messageAnswers.push_back(MessageAnswer::No);  // "Save Race?" when closing: no
  WhenModal<QDialog>([&](QDialog& designer) {
    freeWhileDesigning = FileLock::TryTake(dir / kLockFileName).has_value();
    designer.findChild<QPushButton*>("CloseCmd")->click();
  });
  Child<QPushButton>(window, "DesignCmd")->click();
  EXPECT_TRUE(freeWhileDesigning);
  EXPECT_TRUE(heldWhileAsking.empty()) << heldWhileAsking[0];
}

// What another run (vh slot, vh init, a second window) changed in the settings
// is what the next command works on.
TEST_F(MainWindowTest, EveryCommandWorksOnWhatTheSettingsHoldNow) {
  MainWindow window(session);
  ASSERT_EQ(session.normalize, 1);
  // A second settings object on the same file plays the other run; the session's own object is not
  // told of its writes.
  Settings other(session.settings.path());
  // This key function takes the slot counted from 0, so the race belongs in row 2.
  other.Store(setting::Race(2), SaveRaceFile("Zorgon", 2));
  other.Store(setting::kNormalize, 0);
  Child<QAction>(window, "MenuOptionsNormalize")->trigger();
  // The toggle reads the stored 0 first and turns it into 1. Had it started from the 1 still in
  // memory, the result would be 0.
  EXPECT_EQ(session.normalize, 1) << "turned on from the 0 stored by the other";
  EXPECT_TRUE(Child<QAction>(window, "MenuOptionsNormalize")->isChecked());
  // The command has nothing to do with races, yet it also brings the changed slot up to date, in
  // the row and in the session.
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 2)->text(), "Zorgon");
  EXPECT_EQ(FixedTextToString(session.races[2].RaceName), "Zorgon");

  // The race file changed on disk: read again. An unchanged one is not read again.
  SaveRaceFile("Zorgon", 4);
  Child<QAction>(window, "MenuOptionsNormalize")->trigger();
  // The path in the settings is the same as before and only the file's content differs, so
  // comparing paths alone would miss this change.
  EXPECT_EQ(Child<QLabel>(window, "RaceAttrLabel", 2)->text(), "Democracy");
  // Slots without a file cause no warnings on this path, unlike LoadAllRaces, which reports each
  // of them.
  EXPECT_TRUE(ui.Warnings().empty()) << ui.Warnings()[0].text;
}

TEST_F(MainWindowTest, TheRowsFollowTheSettingsFileWhileTheWindowIsUp) {
  MainWindow window(session);
  session.settings.Store(setting::kNormalize, 1);  // the file is there to be watched
  window.show();
  // The spy is in place before the file is written, so the signal cannot be missed.
  QSignalSpy read(&window, &MainWindow::SettingsFileRead);
  Settings(session.settings.path()).Store(setting::Race(4), SaveRaceFile("Krell"));
  // Change notices arrive only while an event loop runs; this wait runs one, for five seconds at
  // most.
  ASSERT_TRUE(read.wait(5000));
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 4)->text(), "Krell");
}

TEST_F(MainWindowTest, ASlotWithoutARaceShowsEmpty) {
  MainWindow window(session);
  session.settings.Store(setting::Race(1), PathToUtf8(dir / "gone.rac"));
  window.LoadAllRaces();
  ASSERT_FALSE(ui.Warnings().empty()) << "the missing file is reported";
  // Slot 0 has no file in the settings and slot 1 names one that does not exist. Both must end up
  // blank, without the placeholder or a score worked out for an empty race.
  for (const std::size_t slot : {0, 1}) {
    EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", slot)->text(), "") << slot;
    EXPECT_EQ(Child<QLabel>(window, "RaceAttrLabel", slot)->text(), "") << slot;
    EXPECT_EQ(Child<QLabel>(window, "ScoreLabel", slot)->text(), "") << slot;
  }
}

TEST_F(MainWindowTest, TheRowsAreReloadedWhenTheDesignerCloses) {
  MainWindow window(session);
  // Written after the window was built and without telling it, so the name can only appear through
  // the reload when the designer closes.
  session.settings.PutIniString("Races", "Race1", SaveRaceFile("Krell"));
  ui.messageAnswers.push_back(MessageAnswer::No);  // "Save Race?" when closing: no
  WhenModal<QDialog>([](QDialog& designer) {
    EXPECT_EQ(designer.objectName(), "MOO2RaceFrm");
    designer.findChild<QPushButton*>("CloseCmd")->click();
  });
  Child<QPushButton>(window, "DesignCmd")->click();
  EXPECT_EQ(Child<QLabel>(window, "RaceNameLabel", 0)->text(), "Krell");
}

TEST_F(MainWindowTest, AboutShowsTheVersionAndWaitsForOk) {
  MainWindow window(session);
  WhenModal<SplashWindow>([](SplashWindow& about) {
    // The version is spelled out here, so it has to be changed together with the program's.
    EXPECT_EQ(Child<QLabel>(about, "VerLabel")->text(), "Version 0.952");
    // The About window shares its class with the splash screen; the status line must stay hidden
    // when it is opened from the menu.
    EXPECT_FALSE(Child<QLabel>(about, "StatusLabel")->isVisible());
    Child<QPushButton>(about, "OKCmd")->click();
  });
  Child<QAction>(window, "MenuHelpAbout")->trigger();
}

// "Files and folders" names the folders the program works with, as its platform
// writes them, and no other platform's.
TEST_F(MainWindowTest, TheManualNamesTheProgramsOwnFolders) {
  const auto manual = HelpManual({dir / "settings" / "MOO2VxHl.ini", dir / "data"});
  // The first path given is the settings file, the second the data folder itself; the manual names
  // the folder that holds the file.
  EXPECT_TRUE(manual.contains("`" + ToQString(PathToUtf8(dir / "data")) + "`"));
  EXPECT_TRUE(manual.contains("`" + ToQString(PathToUtf8(dir / "settings")) + "`"));
  EXPECT_FALSE(manual.contains("{data folder}"));
  EXPECT_FALSE(manual.contains("{settings folder}"));
  EXPECT_FALSE(manual.contains("~/.config")) << "the Linux folders on every platform";

  HelpWindow help;
  // A help window built without folders has to work out those of the running program, so the
  // expected path is computed from the program's own directory. The rendered text has no
  // backquotes, hence the plain path.
  const auto running = UserFoldersFor(OwnProgramDirectory());
  EXPECT_TRUE(
      help.findChild<QTextBrowser*>("HelpText")->toPlainText().contains(ToQString(PathToUtf8(running.dataDir))));
}

// Stands in for the system's file manager.
class FileManager : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> shown;

 public slots:
  // The desktop services call this by its name through Qt's meta-object system, so it must stay a
  // slot and keep the spelling given at registration.
  void Show(const QUrl& url) { shown << url; }
};

TEST_F(MainWindowTest, OpenDataFolderShowsItInTheFileManager) {
  MainWindow window(session);
  auto* command = window.findChild<QAction*>("MenuHelpDataFolder");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->text(), "Open &Data Folder");
  FileManager fileManager;
  // The handler is registered for the whole process, so until it is removed every "file" address
  // opened goes to this object and no real file manager starts.
  QDesktopServices::setUrlHandler("file", &fileManager, "Show");
  command->trigger();
  // Removed before the first check that can leave the test early; otherwise the handler would go
  // on pointing at a local object already destroyed.
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(fileManager.shown.size(), 1);
  EXPECT_EQ(fileManager.shown[0], QUrl::fromLocalFile(ToQString(PathToUtf8(session.ws.dataDir))));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vh::ui

#include "MainWindowTest.moc"
