/*
 * Drives the race designer window with simulated mouse and keyboard input, then compares what its
 * controls show with the race record in the session and the files it saves. The fixture opens the
 * window on the session, so a test can prepare the record first and read the window's changes from
 * it afterwards. File dialogs, message boxes and the tech tree editor are replaced by queued
 * answers, recorded calls and a callback, which have to be set up before the click that needs
 * them. A file dialog with no answer left counts as cancelled, and several tests rely on that. Two
 * parameterised suites cover the proposed file names and the question asked on closing.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/FixedText.h"
#include "base/ui/Controls.h"
#include "base/ui/QtUserInterface.h"
#include "designer/NameLists.h"
#include "designer/ui/DesignerControls.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/NameDialogs.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "race/RaceFile.h"
#include "support/RaceFixtures.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::AttributeCostLabel;
using test::AttributeOpt;
using test::Child;
using test::ClickWithMouse;
using test::LevelCostLabel;
using test::LevelOpt;
using test::WhenModal;

// Typing any characters, also those without a key of their own.
void TypeText(QWidget* widget, const QString& text) {
  // Each character travels as the text of a key event without a real key code, so a character that
  // no keyboard layout offers still reaches the box and its own filter decides about it.
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Adds to the shared designer fixture what these tests need: an opened window and short ways to
// the record and the score. Each test holds its window in a local variable, so the window is
// destroyed before the session it was opened on.
class RaceDesignerWindowTest : public test::DesignerTest {
 protected:
  // Shows the window and waits until it is active, because focus changes, and the text that is
  // stored on losing the focus, depend on an active window. The wait is checked with EXPECT, as
  // gtest's ASSERT macros cannot be used in a function that returns a value. Tests that never open
  // the tech tree editor leave the callback empty.
  std::unique_ptr<RaceDesignerWindow> OpenDesigner(EditTechTree edit = {}) {
    auto designer = std::make_unique<RaceDesignerWindow>(session.Designer(), ui, std::move(edit));
    designer->show();
    designer->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(designer.get()));
    return designer;
  }
  // Returns the session's own record, not a copy: writing to it before OpenDesigner sets the
  // starting race, and reading it later shows what the window stored.
  RaceRecord& Race() { return session.designerRace; }
  // The label reads "points (percent)". In the scores expected here the percentage is 100 plus ten
  // times the points: 10 gives +200%, -10 gives +0% and -13 gives -30%.
  std::string Score(const RaceDesignerWindow& designer) const {
    return FromQString(Child<QLabel>(designer, "ScoreLabel")->text());
  }
};

// A box holds its limit of the widest characters: 20 for the race name, 15 for the homeworld.
TEST_F(RaceDesignerWindowTest, TheNameBoxesShowTheirWholeLimit) {
  auto designer = OpenDesigner();
  for (auto* box : {Child<TextInput>(*designer, "RaceNameInput"), Child<TextInput>(*designer, "HWInput")}) {
    // The length comes from the box itself, so the loop serves both boxes; the object name in the
    // message tells which one failed.
    box->setText(QString(box->maxLength(), 'W'));
    EXPECT_TRUE(test::ShowsWholeText(box)) << box->objectName().toStdString();
  }
  EXPECT_EQ(Child<TextInput>(*designer, "RaceNameInput")->maxLength(), 20);
}

// With no race in the session yet, controls and record must agree on the same start: every graded
// pick at level 0, no attribute ticked, the second government chosen and the default tree in use.
TEST_F(RaceDesignerWindowTest, FirstOpeningShowsTheFreeRace) {
  auto designer = OpenDesigner();
  EXPECT_EQ(designer->windowTitle(), "MOO2 Race Designer");
  EXPECT_EQ(Score(*designer), "10 (+200%)");
  EXPECT_TRUE(Child<OptionButton>(*designer, "GovOpt", 1)->isChecked());
  for (std::size_t f = 0; f < kGradedFrames.size(); ++f) EXPECT_TRUE(LevelOpt(*designer, f, 0)->isChecked()) << f;
  for (std::size_t i = 0; i < kAttributeBoxes.size(); ++i) EXPECT_FALSE(AttributeOpt(*designer, i)->isChecked()) << i;
  EXPECT_TRUE(Child<OptionButton>(*designer, "TechOpt", 0)->isChecked());
  EXPECT_EQ(Child<OptionButton>(*designer, "TechOpt", 0)->text(), "Default Tech");
  EXPECT_EQ(Child<QComboBox>(*designer, "PerList")->currentText(), "(Default)");
  EXPECT_EQ(Child<QComboBox>(*designer, "ObjList")->currentText(), "(Default)");
  // One entry more than there are codes: "(Default)" comes first, followed by seven personalities
  // here and six objectives below.
  EXPECT_EQ(Child<QComboBox>(*designer, "PerList")->count(), 8);
  EXPECT_EQ(Child<QComboBox>(*designer, "ObjList")->count(), 7);
  EXPECT_EQ(Child<TextInput>(*designer, "RaceNameInput")->text(), "RaceName");
  // The preset name is selected and its box has the focus, so the first key typed replaces it.
  EXPECT_EQ(Child<TextInput>(*designer, "RaceNameInput")->selectedText(), "RaceName");
  EXPECT_EQ(Child<TextInput>(*designer, "HWInput")->text(), "Homeworld");
  EXPECT_EQ(QApplication::focusWidget(), Child<TextInput>(*designer, "RaceNameInput"));

  // Value-initialised to zeros and compared as a whole, so a stray value in another pick byte
  // fails too.
  PicksBlock expected{};
  // A government option stores twice its index: option 1 gives 2 here, and other tests see options
  // 0, 2 and 3 give 0, 4 and 6.
  expected[pick::Government] = 2;
  EXPECT_EQ(Race().Picks, expected);
  EXPECT_EQ(Race().Version, kRaceFileVersion);
  // "(Default)" has a code of its own because 0 is already the first real entry of each list.
  EXPECT_EQ(Race().Personality, kNoneChosen);
  EXPECT_EQ(Race().Objective, kNoneChosen);
  EXPECT_EQ(Race().UseDefaultTree, 1);
  // The tree block is filled even while the default is in use, so the record holds a complete tree
  // whatever the flag says.
  EXPECT_EQ(Race().CustomTree, session.defaultTree);
  // Text reaches the race only when its box loses the focus.
  EXPECT_EQ(FixedTextToString(Race().RaceName), "");
}

TEST_F(RaceDesignerWindowTest, CaptionsAndCostsOfEveryPick) {
  auto designer = OpenDesigner();
  // Rows are listed as seen on the screen, which is not the order of the stored levels.
  struct Frame {
    const char* title;
    std::array<const char*, 4> captionsTopToBottom;
    std::array<const char*, 4> costsTopToBottom;
  };
  const Frame frames[] = {
      {"Population", {"-50% Growth", "Normal", "+50% Growth", "+100% Growth"}, {"-4", "0", "+3", "+6"}},
      {"Farming", {"-1/2 Food", "Normal", "+1 Food", "+2 Food"}, {"-3", "0", "+4", "+7"}},
      {"Industry", {"-1 Resource", "Normal", "+1 Resource", "+2 Resources"}, {"-3", "0", "+3", "+6"}},
      {"Science", {"-1 Research", "Normal", "+1 Research", "+2 Research"}, {"-3", "0", "+3", "+6"}},
      {"Money", {"-0.5 BC", "Normal", "+0.5 BC", "+1.0 BC"}, {"-4", "0", "+5", "+8"}},
      {"Ship Defense", {"-20%", "Normal", "+25%", "+50%"}, {"-2", "0", "+3", "+7"}},
      {"Ship Attack", {"-20%", "Normal", "+20%", "+50%"}, {"-2", "0", "+2", "+4"}},
      {"Ground Combat", {"-10%", "Normal", "+10%", "+20%"}, {"-2", "0", "+2", "+4"}},
      {"Spying", {"-10%", "Normal", "+10%", "+20%"}, {"-3", "0", "+3", "+6"}},
  };
  for (std::size_t f = 0; f < std::size(frames); ++f) {
    EXPECT_EQ(kGradedFrames[f].title, frames[f].title);
    for (std::size_t row = 0; row < 4; ++row) {
      // Translates a screen row into the stored level. "Normal" is level 0 but stands in the
      // second row, so the rows from top to bottom are levels 1, 0, 2 and 3.
      const int level = kLevelsTopToBottom[row];
      EXPECT_EQ(LevelOpt(*designer, f, level)->text(), frames[f].captionsTopToBottom[row]) << f << " " << row;
      EXPECT_EQ(LevelCostLabel(*designer, f, level)->text(), frames[f].costsTopToBottom[row]) << f << " " << row;
      if (row > 0) {
        // Captions alone would not show that the rows are in the right place, so each option must
        // also lie below the one before it.
        EXPECT_LT(LevelOpt(*designer, f, kLevelsTopToBottom[row - 1])->y(), LevelOpt(*designer, f, level)->y());
      }
    }
  }
  // A positive cost is taken from the points left and a negative one adds to them, so the first
  // option gives 4 points back and the third takes 7.
  const std::array<const char*, 4> governmentCosts = {"-4", "0", "+7", "+6"};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Child<QLabel>(*designer, "GovCostLabel", i)->text(), governmentCosts[i]);
  // The position in this table is the index the other tests pass to AttributeOpt, for example 9
  // for Lithovore, 14 for Tolerant and 21 for Warlord.
  const std::array<std::pair<const char*, const char*>, 22> attributes = {{
      {"Low-G Homeworld", "-5"},   {"High-G Homeworld", "+6"},  {"Aquatic", "+5"},
      {"Subterranean", "+6"},      {"Large Homeworld", "+1"},   {"Rich Homeworld", "+2"},
      {"Poor Homeworld", "-1"},    {"Ancient Artifacts", "+3"}, {"Cybernetic", "+4"},
      {"Lithovore", "+10"},        {"Repulsive", "-6"},         {"Charismatic", "+3"},
      {"Uncreative", "-4"},        {"Creative", "+8"},          {"Tolerant", "+10"},
      {"Fantastic Traders", "+4"}, {"Telepathic", "+6"},        {"Lucky", "+3"},
      {"Omniscient", "+3"},        {"Stealthy Ships", "+4"},    {"Transdimensional", "+5"},
      {"Warlord", "+4"},
  }};
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    EXPECT_EQ(AttributeOpt(*designer, i)->text(), attributes[i].first);
    EXPECT_EQ(AttributeCostLabel(*designer, i)->text(), attributes[i].second);
  }
}

// Follows the total through five clicks: 10 - 10 - 10 = -10, then -10 - 7 - 6 = -23, and -13 once
// Tolerant is given back. The points may go below zero, and the picks stay allowed.
TEST_F(RaceDesignerWindowTest, TickingPicksUpdatesTheRunningTotal) {
  auto designer = OpenDesigner();
  ClickWithMouse(AttributeOpt(*designer, 14));  // Tolerant +10
  ClickWithMouse(AttributeOpt(*designer, 9));   // Lithovore +10
  EXPECT_EQ(Score(*designer), "-10 (+0%)");
  // An attribute's box index is not its byte index: box 14 is stored in byte 23 and box 9 in byte
  // 18.
  EXPECT_EQ(Race().Picks[23], 1);
  EXPECT_EQ(Race().Picks[18], 1);

  ClickWithMouse(Child<OptionButton>(*designer, "GovOpt", 2));  // Democracy +7
  ClickWithMouse(LevelOpt(*designer, 0, 3));                    // +100% Growth +6
  EXPECT_EQ(Race().Picks[pick::Government], 4);
  // Graded frame f is stored in byte f + 1, as byte 0 is not one of them: Population, frame 0, is
  // byte 1 and holds the level chosen, 3.
  EXPECT_EQ(Race().Picks[1], 3);
  EXPECT_EQ(Score(*designer), "-23 (-130%)");
  ClickWithMouse(AttributeOpt(*designer, 14));  // Tolerant off again
  EXPECT_EQ(Race().Picks[23], 0);
  EXPECT_EQ(Score(*designer), "-13 (-30%)");
}

// Opposites neither exclude nor untick each other; both costs are charged: 10 + 5 - 6 = 9.
TEST_F(RaceDesignerWindowTest, OpposedPicksCountTogether) {
  auto designer = OpenDesigner();
  ClickWithMouse(AttributeOpt(*designer, 0));  // Low-G -5
  ClickWithMouse(AttributeOpt(*designer, 1));  // High-G +6
  EXPECT_EQ(Score(*designer), "9 (+190%)");
}

// Two boxes write one byte, so what is ticked and what is stored can differ. The box clicked last
// decides the byte, and the other keeps its tick.
TEST_F(RaceDesignerWindowTest, RichAndPoorShareOneByte) {
  auto designer = OpenDesigner();
  auto* rich = AttributeOpt(*designer, kRichBox);
  auto* poor = AttributeOpt(*designer, kPoorBox);
  ClickWithMouse(poor);
  EXPECT_EQ(Race().Picks[pick::Richness], kPoorHomeworld);
  ClickWithMouse(rich);
  EXPECT_TRUE(poor->isChecked());
  EXPECT_EQ(Race().Picks[pick::Richness], kRichHomeworld);
  // Only the stored value is charged: 10 - 2 = 8 for rich. Counting the tick still shown on poor
  // would give 9.
  EXPECT_EQ(Score(*designer), "8 (+180%)");
  ClickWithMouse(rich);
  EXPECT_TRUE(poor->isChecked());
  // Unticking rich stores 0 although poor is still ticked. The fallback works in one direction
  // only, as the steps below show.
  EXPECT_EQ(Race().Picks[pick::Richness], 0);
  // Unticking poor falls back to what rich shows.
  ClickWithMouse(rich);
  // Both boxes are ticked again at this point, so this click takes the tick off poor and leaves
  // rich as the value to store.
  ClickWithMouse(poor);
  EXPECT_FALSE(poor->isChecked());
  EXPECT_EQ(Race().Picks[pick::Richness], kRichHomeworld);
}

TEST_F(RaceDesignerWindowTest, KeyboardChoosesPicksToo) {
  auto designer = OpenDesigner();
  LevelOpt(*designer, 2, 0)->setFocus();
  // The arrow key both moves the focus and selects the next option on the screen, and that must
  // store the pick just as a click does: level 2 in byte 3, at a cost of 3.
  QTest::keyClick(LevelOpt(*designer, 2, 0), Qt::Key_Down);  // Normal to +1 Resource
  EXPECT_EQ(Race().Picks[3], 2);
  EXPECT_EQ(Score(*designer), "7 (+170%)");
  AttributeOpt(*designer, 21)->setFocus();
  QTest::keyClick(AttributeOpt(*designer, 21), Qt::Key_Space);  // Warlord
  EXPECT_EQ(Race().Picks[pick::Warlord], 1);
}

// A list entry's code is its index minus one, since "(Default)" takes index 0: Xenophobic at index
// 1 is code 0, and Ecologist at index 6 is code 5.
TEST_F(RaceDesignerWindowTest, ListsStoreTheirCodes) {
  auto designer = OpenDesigner();
  Child<QComboBox>(*designer, "PerList")->setFocus();
  QTest::keyClick(Child<QComboBox>(*designer, "PerList"), Qt::Key_Down);
  EXPECT_EQ(Child<QComboBox>(*designer, "PerList")->currentText(), "Xenophobic");
  EXPECT_EQ(Race().Personality, 0);
  Child<QComboBox>(*designer, "ObjList")->setFocus();
  for (int i = 0; i < 6; ++i) QTest::keyClick(Child<QComboBox>(*designer, "ObjList"), Qt::Key_Down);
  EXPECT_EQ(Child<QComboBox>(*designer, "ObjList")->currentText(), "Ecologist");
  EXPECT_EQ(Race().Objective, 5);
  // Home goes back to the first entry, which has to store the "none" code and not 0. Neither list
  // affects the score.
  QTest::keyClick(Child<QComboBox>(*designer, "ObjList"), Qt::Key_Home);
  EXPECT_EQ(Race().Objective, kNoneChosen);
  EXPECT_EQ(Score(*designer), "10 (+200%)");
}

TEST_F(RaceDesignerWindowTest, TypedTextReachesTheRaceWhenTheBoxLosesTheFocus) {
  auto designer = OpenDesigner();
  auto* name = Child<TextInput>(*designer, "RaceNameInput");
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "Zorgons");
  // Still empty while the name is being typed: the record is not updated with every key.
  EXPECT_EQ(FixedTextToString(Race().RaceName), "");
  Child<TextInput>(*designer, "HWInput")->setFocus();
  EXPECT_EQ(FixedTextToString(Race().RaceName), "Zorgons");
  Child<TextInput>(*designer, "HWInput")->selectAll();
  QTest::keyClicks(Child<TextInput>(*designer, "HWInput"), "Zorg Prime");
  Child<QComboBox>(*designer, "PerList")->setFocus();
  EXPECT_EQ(FixedTextToString(Race().HomeworldName), "Zorg Prime");
}

TEST_F(RaceDesignerWindowTest, BoxesTakeOnlyWhatTheFieldsHold) {
  auto designer = OpenDesigner();
  auto* name = Child<TextInput>(*designer, "RaceNameInput");
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, QString("Very Long Race Name Indeed"));
  // The limit cuts the typing off after 20 characters, and the space at the end is the twentieth
  // and is kept.
  EXPECT_EQ(name->text(), "Very Long Race Name ");
  name->selectAll();
  TypeText(name, QString::fromUtf8("Caf\u00e9 \u03a9"));  // no Windows-1252 code for omega
  // The omega is dropped as it is typed, so the box never shows a character the record could not
  // store.
  EXPECT_EQ(name->text(), QString::fromUtf8("Caf\u00e9 "));
  Child<TextInput>(*designer, "HWInput")->setFocus();
  // The name is stored as one byte per character in Windows-1252, where é is 0xE9. It is byte 3,
  // followed by the space and the terminating zero, with nothing left of the longer text typed
  // before.
  EXPECT_EQ(Race().RaceName[3], 0xE9);
  EXPECT_EQ(Race().RaceName[4], ' ');
  EXPECT_EQ(Race().RaceName[5], 0);

  Child<TextInput>(*designer, "HWInput")->selectAll();
  QTest::keyClicks(Child<TextInput>(*designer, "HWInput"), "Sixteen letters!");
  EXPECT_EQ(Child<TextInput>(*designer, "HWInput")->text(), "Sixteen letters");
  Child<QComboBox>(*designer, "PerList")->setFocus();
  // "Sixteen letters" fills bytes 0 to 14, so byte 15 has to remain zero to end the text.
  EXPECT_EQ(Race().HomeworldName[15], 0);
}

TEST_F(RaceDesignerWindowTest, EscClearsThePicksAndKeepsTheRest) {
  auto designer = OpenDesigner();
  ClickWithMouse(AttributeOpt(*designer, 16));  // Telepathic
  ClickWithMouse(LevelOpt(*designer, 4, 1));
  ClickWithMouse(Child<OptionButton>(*designer, "GovOpt", 0));
  Child<QComboBox>(*designer, "PerList")->setCurrentIndex(3);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it itself to have the personality stored.
  emit Child<QComboBox>(*designer, "PerList")->activated(3);
  auto* name = Child<TextInput>(*designer, "RaceNameInput");
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "Zorgons");
  // Pressed while the name box still has the focus, so this key alone must clear the picks, leave
  // the window open and bring the typed name into the record.
  QTest::keyClick(name, Qt::Key_Escape);

  EXPECT_TRUE(designer->isVisible());
  EXPECT_EQ(Score(*designer), "10 (+200%)");
  EXPECT_FALSE(AttributeOpt(*designer, 16)->isChecked());
  EXPECT_TRUE(LevelOpt(*designer, 4, 0)->isChecked());
  EXPECT_TRUE(Child<OptionButton>(*designer, "GovOpt", 1)->isChecked());
  EXPECT_EQ(Race().Picks[25], 0);
  EXPECT_EQ(Race().Picks[5], 0);
  // Index 3 in the list is code 2, and it survives because clearing touches the pick bytes only.
  EXPECT_EQ(Race().Personality, 2);
  EXPECT_EQ(Child<QComboBox>(*designer, "PerList")->currentText(), "Aggressive");
  // The name typed before Esc stays, in the box and in the race.
  EXPECT_EQ(name->text(), "Zorgons");
  EXPECT_EQ(FixedTextToString(Race().RaceName), "Zorgons");
}

// Loads one file and saves it under another name without editing; comparing the raw bytes also
// catches changes in fields that no control shows.
TEST_F(RaceDesignerWindowTest, OpenThenSaveUnderANewNameKeepsEveryByte) {
  auto race = test::MakeRace("Zorgon");
  race.Picks[pick::Richness] = kPoorHomeworld;
  race.Objective = 0;  // Diplomat
  race.Personality = 6;
  dir.Write("Zorgon.rac", EncodeRace(race));
  // Answers are used in order: the first goes to the open dialog, the second to the save dialog.
  ui.fileAnswers = {PathOf("Zorgon.rac"), PathOf("Copy.rac")};
  auto designer = OpenDesigner();
  Child<QPushButton>(*designer, "TemplateCmd")->click();
  EXPECT_EQ(ui.fileDialogs.at(0).initialName, "*.rac");
  EXPECT_EQ(ui.fileDialogs.at(0).filter, "MOO2 Races (*.rac)|*.rac|All Files (*.*)|*.*");
  EXPECT_EQ(Child<TextInput>(*designer, "RaceNameInput")->text(), "Zorgon");
  EXPECT_EQ(Child<TextInput>(*designer, "HWInput")->text(), "Zorg Prime");
  EXPECT_EQ(Child<QComboBox>(*designer, "PerList")->currentText(), "Dishonored");
  EXPECT_EQ(Child<QComboBox>(*designer, "ObjList")->currentText(), "Diplomat");
  EXPECT_TRUE(Child<OptionButton>(*designer, "TechOpt", 1)->isChecked());
  EXPECT_TRUE(Child<OptionButton>(*designer, "GovOpt", 2)->isChecked());
  EXPECT_TRUE(AttributeOpt(*designer, kPoorBox)->isChecked());
  EXPECT_EQ(Score(*designer), "-8 (+20%)");

  Child<QPushButton>(*designer, "SaveCmd")->click();
  // A race that came from a file is offered that file's name, not one made from the race name.
  EXPECT_EQ(ui.fileDialogs.at(1).initialName, "Zorgon.rac");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(dir.Read("Copy.rac"), dir.Read("Zorgon.rac"));
}

// A race opened from a file goes back into it with Ctrl+S, unasked; "Save As..."
// makes a copy beside it, which is the race's file from then on.
TEST_F(RaceDesignerWindowTest, CtrlSWritesBackToTheFileAndSaveAsMakesACopy) {
  dir.Write("Zorgon.rac", EncodeRace(test::MakeRace("Zorgon")));
  auto designer = OpenDesigner();
  // Opens the file directly, without the open dialog, so that an empty dialog list afterwards
  // proves that Ctrl+S asked nothing.
  designer->DisplayRaceFile(PathOf("Zorgon.rac"));
  ClickWithMouse(Child<OptionButton>(*designer, "GovOpt", 3));
  QTest::keyClick(designer.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(ui.fileDialogs.empty());
  EXPECT_EQ(LoadRaceFile(dir / "Zorgon.rac").Picks[pick::Government], 6);

  ui.fileAnswers = {PathOf("Zorgon2.rac")};
  Child<QPushButton>(*designer, "SaveAsCmd")->click();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  // The dialog starts in the folder of the race's present file.
  EXPECT_EQ(ui.fileDialogs[0].folder, PathToUtf8(dir.path()));
  ClickWithMouse(Child<OptionButton>(*designer, "GovOpt", 0));
  QTest::keyClick(designer.get(), Qt::Key_S, Qt::ControlModifier);
  // The change made after the copy has to go to the copy alone: it holds 0, while the first file
  // keeps the 6 saved before.
  EXPECT_EQ(LoadRaceFile(dir / "Zorgon2.rac").Picks[pick::Government], 0);
  EXPECT_EQ(LoadRaceFile(dir / "Zorgon.rac").Picks[pick::Government], 6);
}

// A new design keeps the last race's names and pictures, says so, and drops
// them on request; what the player did not change asks no "Save Race?".
TEST_F(RaceDesignerWindowTest, ANewDesignSaysWhatItCarriesOver) {
  // Set before the window opens, because the notice tells what was already in the session at that
  // moment.
  Race() = test::MakeRace("Zorgon Empire");
  auto designer = OpenDesigner();
  auto* carried = Child<QLabel>(*designer, "CarriedLabel");
  EXPECT_TRUE(carried->isVisible());
  EXPECT_EQ(carried->text(), "Pictures and names from Zorgon Empire");
  // Open... cancelled, and the focus leaving the name box unedited, change nothing.
  Child<QPushButton>(*designer, "TemplateCmd")->click();
  Child<QComboBox>(*designer, "PerList")->setFocus();
  // A queued Cancel would keep the window open if the question did appear, so the window being
  // closed shows that it was not asked.
  ui.messageAnswers = {MessageAnswer::Cancel};
  Child<QPushButton>(*designer, "CloseCmd")->click();
  EXPECT_FALSE(designer->isVisible()) << "closed without a question";
  EXPECT_TRUE(ui.messages.empty());

  // The new window is built before the assignment destroys the old, closed one, so for a moment
  // both exist on the same session.
  designer = OpenDesigner();
  Child<QPushButton>(*designer, "ForgetCarriedCmd")->click();
  EXPECT_FALSE(Child<QLabel>(*designer, "CarriedLabel")->isVisible());
  EXPECT_EQ(Race().RulerNames[0][0], 0);
  EXPECT_EQ(Race().SmallPicDefault, kDefaultPicture);
  // Undo has to bring back the names as well as the notice, not merely show the label again.
  Child<QPushButton>(*designer, "UndoCmd")->click();
  EXPECT_TRUE(Child<QLabel>(*designer, "CarriedLabel")->isVisible());
  EXPECT_EQ(FixedTextToString(Race().RulerNames[0]), "Ruler 0");
}

// The session holds a race with names here too, so the notice must go once a file replaces it, as
// its names then belong to the opened race.
TEST_F(RaceDesignerWindowTest, ARaceOpenedFromAFileCarriesNothing) {
  Race() = test::MakeRace("Zorgon Empire");
  dir.Write("Krell.rac", EncodeRace(test::MakeRace("Krell")));
  auto designer = OpenDesigner();
  designer->DisplayRaceFile(PathOf("Krell.rac"));
  EXPECT_FALSE(Child<QLabel>(*designer, "CarriedLabel")->isVisible());
}

// Each value set here lies outside what the controls offer: governments are even numbers from 0 to
// 6, levels end at 3, personality codes at 6 and objective codes at 5. The controls then show
// nothing chosen, and saving must write the values back unchanged.
TEST_F(RaceDesignerWindowTest, BytesWithoutAControlShowNoOptionAndSurvive) {
  auto race = test::MakeRace("Oddity");
  race.Picks[pick::Government] = 3;
  race.Picks[6] = 7;
  race.Personality = 9;
  race.Objective = 6;
  race.Picks[pick::Richness] = 2;
  dir.Write("Oddity.rac", EncodeRace(race));
  ui.fileAnswers = {PathOf("Oddity.rac"), PathOf("Saved.rac")};
  auto designer = OpenDesigner();
  Child<QPushButton>(*designer, "TemplateCmd")->click();
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(Child<OptionButton>(*designer, "GovOpt", i)->isChecked()) << i;
  for (int level = 0; level < 4; ++level) EXPECT_FALSE(LevelOpt(*designer, 5, level)->isChecked()) << level;
  // Index -1 is Qt's "no current entry", which keeps an unknown code apart from "(Default)" at
  // index 0.
  EXPECT_EQ(Child<QComboBox>(*designer, "PerList")->currentIndex(), -1);
  EXPECT_EQ(Child<QComboBox>(*designer, "ObjList")->currentIndex(), -1);
  EXPECT_FALSE(AttributeOpt(*designer, kRichBox)->isChecked());
  EXPECT_FALSE(AttributeOpt(*designer, kPoorBox)->isChecked());
  Child<QPushButton>(*designer, "SaveCmd")->click();
  EXPECT_EQ(dir.Read("Saved.rac"), dir.Read("Oddity.rac"));

  // Choosing a pick replaces its byte; "&Clear" resets them all.
  ClickWithMouse(Child<OptionButton>(*designer, "GovOpt", 3));
  EXPECT_EQ(Race().Picks[pick::Government], 6);
  Child<QPushButton>(*designer, "ClearCmd")->click();
  EXPECT_EQ(Race().Picks[6], 0);
  EXPECT_EQ(Race().Picks[pick::Richness], 0);
  EXPECT_TRUE(LevelOpt(*designer, 5, 0)->isChecked());
}

// Attribute bytes are the exception to keeping odd values: a 2 counts as ticked and becomes 1 in
// the record as soon as the file is opened, before any click.
TEST_F(RaceDesignerWindowTest, NonZeroAttributeBytesAreShownAndStoredAsOne) {
  auto race = test::MakeRace("Twos");
  race.Picks[pick::Warlord] = 2;
  dir.Write("Twos.rac", EncodeRace(race));
  ui.fileAnswers = {PathOf("Twos.rac")};
  auto designer = OpenDesigner();
  Child<QPushButton>(*designer, "TemplateCmd")->click();
  EXPECT_TRUE(AttributeOpt(*designer, 21)->isChecked());
  EXPECT_EQ(Race().Picks[pick::Warlord], 1);
}

TEST_F(RaceDesignerWindowTest, AFileThatCannotBeReadIsReportedAndTheDesignerStays) {
  ui.fileAnswers = {PathOf("Missing.rac")};
  auto designer = OpenDesigner();
  Child<QPushButton>(*designer, "TemplateCmd")->click();
  EXPECT_EQ(
      ui.Warnings(),
      (std::vector<test::RecordedMessage>{
          {MessageIcon::Warning, "Read Race", "Error reading file '" + PathOf("Missing.rac") + "': does not exist"}}));
  EXPECT_TRUE(designer->isVisible());
  // A cancelled dialog changes nothing and says nothing.
  Child<QPushButton>(*designer, "TemplateCmd")->click();
  EXPECT_EQ(ui.messages.size(), 1u);
}

// One case of the file name proposal. The expected name is made of the first eight letters and
// digits typed, plus the extension.
struct ProposedName {
  const char* name;  // of the case
  const char* typed;
  const char* proposed;
};

class ProposedNameTest : public RaceDesignerWindowTest, public testing::WithParamInterface<ProposedName> {};

TEST_P(ProposedNameTest, SaveProposesTheFileNameOfTheTypedName) {
  Race() = test::MakeRace();  // with names, so that only the save dialog shows
  auto designer = OpenDesigner();
  auto* name = Child<TextInput>(*designer, "RaceNameInput");
  name->selectAll();
  // This replaces the selected name and leaves the focus in the box, so the record does not have
  // the text yet.
  QTest::keyClicks(name, GetParam().typed);
  // Saved with its access key while the box still has the focus.
  QTest::keyClick(designer.get(), Qt::Key_S, Qt::AltModifier);
  // Qt animates a button pressed through its access key and clicks it a moment later, so the test
  // has to wait for the dialog.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.fileDialogs.empty(); }));
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].initialName, GetParam().proposed);
  EXPECT_EQ(ui.fileDialogs[0].defaultExtension, ".rac");
  // The record gets the name exactly as typed; only the proposed file name is shortened and
  // filtered.
  EXPECT_EQ(FixedTextToString(Race().RaceName), GetParam().typed);
}

// "Sss'ra 2" loses the apostrophe and the space and becomes Sssra2, while "!?" leaves nothing
// before the extension. gtest accepts only letters, digits and underscores in the case names.
INSTANTIATE_TEST_SUITE_P(Names, ProposedNameTest,
                         testing::Values(ProposedName{"FirstEightLetters", "Mighty Warriors", "MightyWa.rac"},
                                         ProposedName{"LettersAndDigitsOnly", "Sss'ra 2", "Sssra2.rac"},
                                         ProposedName{"NoLetterAtAll", "!?", ".rac"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceDesignerWindowTest, SaveWithoutRulerNamesShowsTheRulerDialogAndStopsWhenStillNone) {
  WriteBuiltInRaceFiles();
  auto designer = OpenDesigner();
  bool shown = false;
  // Registered before the click, because the click runs the whole save, including this dialog,
  // before it returns.
  WhenModal<RulerNamesDialog>([&](RulerNamesDialog& dialog) {
    shown = true;
    Child<QPushButton>(dialog, "CancelCmd")->click();
  });
  Child<QPushButton>(*designer, "SaveCmd")->click();
  EXPECT_TRUE(shown);
  // Cancelling leaves the race without names, so the save ends after this one warning: no question
  // about ship names and no file dialog.
  EXPECT_EQ(ui.messages,
            (std::vector<test::RecordedMessage>{{MessageIcon::Warning, "Enter Ruler Names",
                                                 "There are currently no ruler names associated with this race!"}}));
  EXPECT_TRUE(ui.fileDialogs.empty());
}

TEST_F(RaceDesignerWindowTest, SaveAsksForShipNamesAfterRulerNames) {
  WriteBuiltInRaceFiles();
  auto designer = OpenDesigner();
  WhenModal<RulerNamesDialog>([&](RulerNamesDialog& dialog) {
    // The Alkari's names, taken with OK; then the ship names.
    WhenModal<ShipNamesDialog>([](ShipNamesDialog& ships) { Child<QPushButton>(ships, "OKCmd")->click(); });
    Child<QPushButton>(dialog, "OKCmd")->click();
  });
  ui.fileAnswers = {PathOf("RaceName.rac")};
  Child<QPushButton>(*designer, "SaveCmd")->click();
  // One warning for each missing set of names, given even though both dialogs are then accepted.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].title, "Enter Ship Names");
  EXPECT_EQ(ui.messages[1].text, "There are currently no ship names associated with this race!");
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].initialName, "RaceName.rac");
  const auto saved = LoadRaceFile(dir / "RaceName.rac");
  // The names come from the first built-in race, while the race name stays the preset one.
  EXPECT_EQ(saved.RulerNames, test::BuiltInRace(0).RulerNames);
  EXPECT_EQ(saved.ShipNames, test::BuiltInRace(0).ShipNames);
  EXPECT_EQ(FixedTextToString(saved.RaceName), "RaceName");
}

TEST_F(RaceDesignerWindowTest, AFirstRaceSavedWithoutPicturesHasTheDefaultPictures) {
  const auto named = test::MakeRace();
  // Only the names are filled in, so that the save gets past its two name checks while the
  // pictures stay unset.
  Race().RulerNames = named.RulerNames;
  Race().ShipNames = named.ShipNames;
  ui.fileAnswers = {PathOf("First.rac")};
  auto designer = OpenDesigner();
  Child<QPushButton>(*designer, "SaveCmd")->click();
  const auto saved = LoadRaceFile(dir / "First.rac");
  EXPECT_EQ(saved.SmallPicDefault, kDefaultPicture);
  EXPECT_EQ(saved.LargePicDefault, kDefaultPicture);
  EXPECT_EQ(PaddedTextToString(saved.SmallPicPath), "");
  // An unused path is filled with spaces, not zeros, which is why the small path above is read
  // with the padded text function.
  EXPECT_EQ(saved.LargePicPath[0], ' ');
}

// One answer to the closing question, with whether a save dialog follows and whether the window
// closes.
struct CloseCase {
  const char* name;  // of the case
  MessageAnswer answer;
  bool saveDialog;
  bool closes;
};

class CloseQuestionTest : public RaceDesignerWindowTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, CloseAsksWhetherToSaveAChangedRace) {
  Race() = test::MakeRace();
  auto designer = OpenDesigner();
  // One changed pick is enough to make the window ask; without a change it closes silently.
  ClickWithMouse(AttributeOpt(*designer, 16));
  ui.messageAnswers = {GetParam().answer};
  Child<QPushButton>(*designer, "CloseCmd")->click();  // the save dialog, if any, is cancelled
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], (test::RecordedMessage{MessageIcon::None, "Save Race?",
                                                   "Do you want to save the current race before closing?"}));
  EXPECT_EQ(ui.fileDialogs.size(), GetParam().saveDialog ? 1u : 0u);
  EXPECT_EQ(designer->isVisible(), !GetParam().closes);
}

// With Yes the window closes although the save dialog gets no file name; only Cancel keeps it
// open.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestionTest,
                         testing::Values(CloseCase{"YesSaves", MessageAnswer::Yes, true, true},
                                         CloseCase{"NoClosesWithoutSaving", MessageAnswer::No, false, true},
                                         CloseCase{"CancelStaysOpen", MessageAnswer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player without a mouse opens the editor with Space or Enter on "Custom Tree...".
TEST_F(RaceDesignerWindowTest, SpaceOrEnterOnCustomTreeOpensTheEditor) {
  int edits = 0;
  auto designer = OpenDesigner([&](TechTreeBlock&) { ++edits; });
  auto* custom = Child<OptionButton>(*designer, "TechOpt", 1);
  custom->setFocus();
  // Space selects the option and opens the editor in one step, and it must be opened once, not
  // once for each.
  QTest::keyClick(custom, Qt::Key_Space);
  EXPECT_EQ(edits, 1);
  EXPECT_TRUE(custom->isChecked());
  EXPECT_EQ(Race().UseDefaultTree, 0);
  // The option is already selected here, so Enter changes no state and has to open the editor all
  // the same, without closing the window.
  QTest::keyClick(custom, Qt::Key_Return);
  EXPECT_EQ(edits, 2);
  EXPECT_TRUE(designer->isVisible());
}

// Reaching the option with an arrow key selects it but does not open the editor, so a player can
// move through the options without being interrupted. Space and Enter open it, as the test before
// shows.
TEST_F(RaceDesignerWindowTest, CustomTreeOpensTheEditorOnlyForTheMouse) {
  int edits = 0;
  auto designer = OpenDesigner([&](TechTreeBlock& tree) {
    ++edits;
    // The editor starts from the race's present tree, and what the callback changes must end up in
    // the record and in the session's editor tree.
    EXPECT_EQ(tree, Race().CustomTree);
    tree.Status[10] = kTechOffTree;
  });
  Child<OptionButton>(*designer, "TechOpt", 0)->setFocus();
  QTest::keyClick(Child<OptionButton>(*designer, "TechOpt", 0), Qt::Key_Down);  // "Custom Tree..." with the keyboard
  EXPECT_TRUE(Child<OptionButton>(*designer, "TechOpt", 1)->isChecked());
  EXPECT_EQ(Race().UseDefaultTree, 0);
  EXPECT_EQ(edits, 0);

  ClickWithMouse(Child<OptionButton>(*designer, "TechOpt", 1));
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(Race().CustomTree.Status[10], kTechOffTree);
  EXPECT_EQ(session.editorTree, Race().CustomTree);
  // Already selected, the option opens the editor again.
  ClickWithMouse(Child<OptionButton>(*designer, "TechOpt", 1));
  EXPECT_EQ(edits, 2);

  ClickWithMouse(Child<OptionButton>(*designer, "TechOpt", 0));
  // Going back to the default discards the edited tree and does not open the editor.
  EXPECT_EQ(Race().UseDefaultTree, 1);
  EXPECT_EQ(Race().CustomTree, session.defaultTree);
  EXPECT_EQ(edits, 2);
}

// Choosing the default overwrites the tree that came with the file, so choosing the custom tree
// afterwards starts from the default and not from the file's own tree.
TEST_F(RaceDesignerWindowTest, OpeningARaceWithItsOwnTreeThenDefaultTechTakesACopyOfTheDefault) {
  auto race = test::MakeRace();
  dir.Write("Own.rac", EncodeRace(race));
  ui.fileAnswers = {PathOf("Own.rac")};
  std::optional<TechTreeBlock> edited;
  auto designer = OpenDesigner([&](TechTreeBlock& tree) { edited = tree; });
  Child<QPushButton>(*designer, "TemplateCmd")->click();
  EXPECT_EQ(Race().CustomTree, race.CustomTree);
  ClickWithMouse(Child<OptionButton>(*designer, "TechOpt", 0));
  EXPECT_EQ(Race().CustomTree, session.defaultTree);
  ClickWithMouse(Child<OptionButton>(*designer, "TechOpt", 1));
  // Stops the test if the editor was not called, because the next line reads the optional's value.
  ASSERT_TRUE(edited);
  EXPECT_EQ(*edited, session.defaultTree);
}

}  // namespace
}  // namespace vh::ui
