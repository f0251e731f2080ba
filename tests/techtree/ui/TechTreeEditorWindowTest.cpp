/*
 * Drives the real editor window through its named controls and checks what the lists show and what
 * ends up in the tree. Some tests keep the window as a local object and use it directly; those
 * about OK, Cancel and Esc go through EditModally, where the call blocks until the window closes
 * and the tree is compared afterwards. A scripted user counts beeps and collects warnings, so no
 * message box waits for an answer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "base/FixedText.h"
#include "support/ScriptedUserInterface.h"
#include "support/ui/Child.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/TechNames.h"
#include "techtree/ui/TechTreeEditorWindow.h"

namespace vh::ui {
namespace {

using test::Child;

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

void SelectNamed(QListWidget* list, const QStringList& names) {
  for (const auto& name : names) {
    // The match is exact because a partial one could find several entries. A failed check leaves
    // only this helper, so the test goes on with whatever was selected before.
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    found.first()->setSelected(true);
  }
}

// Runs the editor modally on tree; act drives the window once it is up.
void EditModally(test::ScriptedUserInterface& ui, TechTreeBlock& tree,
                 const std::function<void(TechTreeEditorWindow&)>& act) {
  // The timer is set before the modal call because that call does not return until the window
  // closes; its event loop then runs the lambda. Capturing by reference works since this
  // function's arguments outlive that loop.
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<TechTreeEditorWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    act(*editor);
    if (editor->isVisible()) editor->reject();  // a failed expectation must not leave the window up
  });
  EditTechTreeModal(nullptr, ui, tree);
}

// A double-click moves the entry to the other list, as the move buttons do.
TEST(TechTreeEditorWindowTest, ADoubleClickMovesTheEntry) {
  test::ScriptedUserInterface ui;
  auto tree = MakeDefaultTechTree();
  TechTreeEditorWindow editor(nullptr, ui, tree);
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  // Finds the entry's place on screen and clicks there as a mouse would. The list must be showing
  // for this, which is why the test waits for the window first.
  const auto doubleClick = [](QListWidget* list, const QString& name) {
    // value(0) gives a null pointer when nothing matches, where first() would need a non-empty
    // list.
    auto* item = list->findItems(name, Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr) << name.toStdString();
    // An entry further down has to be scrolled into view first, or its centre would lie outside
    // the viewport that receives the clicks.
    list->scrollToItem(item);
    const auto at = list->visualItemRect(item).center();
    // A real double-click starts with an ordinary click, so one is sent first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  };
  doubleClick(Child<QListWidget>(editor, "OnList"), "Death Ray");
  EXPECT_EQ(Texts(Child<QListWidget>(editor, "OffList")), QStringList{"Death Ray"});
  EXPECT_FALSE(Texts(Child<QListWidget>(editor, "OnList")).contains("Death Ray"));
  doubleClick(Child<QListWidget>(editor, "OffList"), "Death Ray");
  EXPECT_EQ(Child<QListWidget>(editor, "OffList")->count(), 0);
  EXPECT_TRUE(Texts(Child<QListWidget>(editor, "OnList")).contains("Death Ray"));
}

TEST(TechTreeEditorWindowTest, ListsTheDefaultTreeWithItsComment) {
  test::ScriptedUserInterface ui;
  auto tree = MakeDefaultTechTree();
  TechTreeEditorWindow editor(nullptr, ui, tree);
  EXPECT_EQ(editor.windowTitle(), "Technology Tree Editor");
  // In a button's text "&" marks the shortcut key and is not drawn, so the user sees "<<<" here
  // and ">>>" on the other button.
  EXPECT_EQ(Child<QPushButton>(editor, "AddCmd")->text(), "<&<<");
  EXPECT_EQ(Child<QPushButton>(editor, "RemoveCmd")->text(), ">&>>");
  const auto on = Texts(Child<QListWidget>(editor, "OnList"));
  EXPECT_EQ(on.size(), 203);
  EXPECT_FALSE(on.contains("No Tech"));
  EXPECT_FALSE(on.contains("Hyper-Biology"));
  EXPECT_TRUE(on.contains("Hyper-X Capacitors"));
  EXPECT_TRUE(on.contains("Hyper Drive"));
  EXPECT_EQ(Child<QListWidget>(editor, "OffList")->count(), 0);
  EXPECT_EQ(Child<QLineEdit>(editor, "CommentInput")->text(), "Default Tech Tree" + QString(63, ' '));
}

TEST(TechTreeEditorWindowTest, CancelLeavesTheTreeAsItWas) {
  test::ScriptedUserInterface ui;
  auto tree = MakeDefaultTechTree();
  // EditModally may write to tree, so the comparison needs a copy taken beforehand.
  const auto before = tree;
  EditModally(ui, tree, [](TechTreeEditorWindow& editor) {
    SelectNamed(Child<QListWidget>(editor, "OnList"), {"Laser Cannon", "Anti-Grav Harness"});
    Child<QPushButton>(editor, "RemoveCmd")->click();
    // The entries were selected the other way round, so this order shows that the list sorts what
    // it receives.
    EXPECT_EQ(Texts(Child<QListWidget>(editor, "OffList")), QStringList({"Anti-Grav Harness", "Laser Cannon"}));
    Child<QLineEdit>(editor, "CommentInput")->setText("Changed");
    // By now both an entry and the comment have changed in the window, so an unchanged tree means
    // that neither was written early.
    Child<QPushButton>(editor, "CancelCmd")->click();
  });
  EXPECT_EQ(tree, before);
}

TEST(TechTreeEditorWindowTest, EscIsCancel) {
  test::ScriptedUserInterface ui;
  auto tree = MakeDefaultTechTree();
  const auto before = tree;
  EditModally(ui, tree, [](TechTreeEditorWindow& editor) {
    SelectNamed(Child<QListWidget>(editor, "OnList"), {"Laser Cannon"});
    Child<QPushButton>(editor, "RemoveCmd")->click();
    // The key goes to the window itself, with no button clicked. If it did not close the window,
    // EditModally would reject it and the test would still pass.
    QTest::keyClick(&editor, Qt::Key_Escape);
  });
  EXPECT_EQ(tree, before);
}

TEST(TechTreeEditorWindowTest, OkWritesTheMovesAndTheComment) {
  test::ScriptedUserInterface ui;
  auto tree = MakeDefaultTechTree();
  tree.Status[*TechNumber("Sensors")] = 2;  // an unknown status is kept through edits
  EditModally(ui, tree, [](TechTreeEditorWindow& editor) {
    SelectNamed(Child<QListWidget>(editor, "OnList"), {"Laser Cannon", "Death Ray", "Zortrium Armor"});
    Child<QPushButton>(editor, "RemoveCmd")->click();
    SelectNamed(Child<QListWidget>(editor, "OffList"), {"Death Ray"});
    Child<QPushButton>(editor, "AddCmd")->click();  // back on, at its alphabetical place
    EXPECT_EQ(Texts(Child<QListWidget>(editor, "OffList")), QStringList({"Laser Cannon", "Zortrium Armor"}));
    const auto on = Texts(Child<QListWidget>(editor, "OnList"));
    // Death Ray must sit directly before Death Spores. Were it missing, indexOf would give -1 and
    // the left side 0, which does not match the row of an entry so far down the list.
    EXPECT_EQ(on.indexOf("Death Ray") + 1, on.indexOf("Death Spores"));
    // Five characters more than the comment holds: 80 of the 85 are expected in the tree.
    Child<QLineEdit>(editor, "CommentInput")->setText(QString(85, 'x'));
    Child<QPushButton>(editor, "OKCmd")->click();
  });
  EXPECT_EQ(tree.Status[*TechNumber("Laser Cannon")], kTechOffTree);
  EXPECT_EQ(tree.Status[*TechNumber("Zortrium Armor")], kTechOffTree);
  EXPECT_EQ(tree.Status[*TechNumber("Death Ray")], kTechOnTree);
  EXPECT_EQ(tree.Status[*TechNumber("Sensors")], 2);
  EXPECT_EQ(tree.Status[0], kTechFixed);
  EXPECT_EQ(PaddedTextToString(tree.Comment), std::string(80, 'x'));
  EXPECT_EQ(ui.beeps, 0);
}

TEST(TechTreeEditorWindowTest, MovingFromAnEmptyListBeeps) {
  test::ScriptedUserInterface ui;
  auto tree = MakeDefaultTechTree();
  TechTreeEditorWindow editor(nullptr, ui, tree);
  Child<QPushButton>(editor, "AddCmd")->click();
  EXPECT_EQ(ui.beeps, 1);
  Child<QPushButton>(editor, "RemoveCmd")->click();  // nothing selected: nothing moves, no beep
  // The count is still the 1 from the click on AddCmd.
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(Child<QListWidget>(editor, "OnList")->count(), 203);
}

TEST(TechTreeEditorWindowTest, AnEmptyCommentBecomesBlanksAndAForeignCharacterIsRefused) {
  test::ScriptedUserInterface ui;
  auto tree = MakeDefaultTechTree();
  EditModally(ui, tree, [&](TechTreeEditorWindow& editor) {
    Child<QLineEdit>(editor, "CommentInput")->setText(QString::fromUtf8("Tree \u4e2d"));
    Child<QPushButton>(editor, "OKCmd")->click();
    // A refused comment must not close the window, since the user's text would be lost with it.
    // The same window is then used again with an empty comment.
    EXPECT_TRUE(editor.isVisible());
    // Stops here unless there is exactly one warning, because the next line reads the first.
    ASSERT_EQ(ui.Warnings().size(), 1u);
    EXPECT_EQ(ui.Warnings()[0].title, "Technology Tree Editor");
    Child<QLineEdit>(editor, "CommentInput")->clear();
    Child<QPushButton>(editor, "OKCmd")->click();
  });
  std::array<std::uint8_t, kTechCommentWidth> blanks;
  // An empty comment is stored as blanks over the full width, not as zero bytes. The default
  // comment would differ, so this also shows that the second OK was accepted.
  blanks.fill(' ');
  EXPECT_EQ(tree.Comment, blanks);
}

}  // namespace
}  // namespace vh::ui
