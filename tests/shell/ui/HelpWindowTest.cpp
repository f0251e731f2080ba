#include "shell/ui/HelpWindow.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::Child;

// Where the line holding position stands in the pane: 0 at its top.
int LineTop(QTextBrowser* text, int position) {
  QTextCursor cursor(text->document());
  cursor.setPosition(position);
  return text->cursorRect(cursor).top();
}

int HeadingPosition(QTextBrowser* text, const QString& title) {
  for (auto block = text->document()->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0 && block.text() == title) return block.position();
  }
  ADD_FAILURE() << "no heading " << title.toStdString();
  return 0;
}

// What the pane shows first: near its top, never at its bottom.
void ExpectAtTheTop(QTextBrowser* text, int position) {
  const int top = LineTop(text, position);
  EXPECT_GE(top, 0);
  EXPECT_LT(top, 3 * text->fontMetrics().lineSpacing()) << "of a pane " << text->viewport()->height() << " high";
}

TEST(HelpWindowTest, TheFirstF1ShowsTheWindowsTopicAtTheTop) {
  InstallHelpKey();
  QWidget importer;
  importer.setObjectName("PicFrm");
  importer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&importer));
  QTest::keyClick(&importer, Qt::Key_F1);
  auto* help = importer.findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  auto* text = Child<QTextBrowser>(*help, "HelpText");
  ExpectAtTheTop(text, HeadingPosition(text, "The picture importer"));
}

TEST(HelpWindowTest, ATopicAndASearchHitAreShownAtTheTop) {
  QWidget owner;
  auto& help = HelpOf(&owner);
  help.ShowContents();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  auto* text = Child<QTextBrowser>(help, "HelpText");
  auto* contents = Child<QListWidget>(help, "ContentsList");
  const auto designer = contents->findItems("The race designer", Qt::MatchExactly);
  ASSERT_EQ(designer.size(), 1);
  contents->setCurrentItem(designer.front());
  ExpectAtTheTop(text, HeadingPosition(text, "The race designer"));

  help.ShowSearch();
  Child<QLineEdit>(help, "SearchInput")->setText("Undo");
  auto* results = Child<QListWidget>(help, "SearchResults");
  ASSERT_GE(results->count(), 1);
  results->setCurrentRow(static_cast<int>(help.Search("Undo").indexOf("The race designer")));
  ExpectAtTheTop(text, text->textCursor().selectionStart());
}

// The pictures of the manual fit the pane, however narrow it is made.
TEST(HelpWindowTest, APictureIsNoWiderThanThePane) {
  QWidget owner;
  auto& help = HelpOf(&owner);
  help.ShowContents();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  auto* text = Child<QTextBrowser>(help, "HelpText");
  for (const int width : {700, 420}) {
    SCOPED_TRACE(width);
    help.resize(width, 500);
    QApplication::processEvents();
    auto* document = text->document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());  // laid out to its end
    EXPECT_LE(document->size().width(), text->viewport()->width());
  }
}

// What players asked, each found where they would look.
TEST(HelpWindowTest, TheManualAnswersWhatPlayersAsked) {
  QWidget owner;
  const auto& help = HelpOf(&owner);
  const std::pair<const char*, const char*> answers[] = {
      {"290%", "Picks and the score"},                   // the score and the ten picks
      {"Rich HW", "Picks and the score"},                // the designer's words and the summary's
      {"Restore Game Files... first", "The File menu"},  // before Extract Races
      {"SAVE10.GAM", "Applying races to a saved game"},  // where saved games live
      {"network game", "Exporting races"},
  };
  for (const auto& [words, topic] : answers) EXPECT_TRUE(help.Search(words).contains(topic)) << words;
  EXPECT_EQ(HelpTopicOf("RaceLibraryWindow"), "The race library");
}

}  // namespace
}  // namespace vh::ui
