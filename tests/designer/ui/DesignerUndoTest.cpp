// The designer's undo: each change the player makes is one step that Ctrl+Z
// takes back exactly and Ctrl+Shift+Z makes again, Clear (Esc) among them; and
// "Save Race?" is asked only when the race differs from the one last opened or saved.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "base/FixedText.h"
#include "base/ui/Controls.h"
#include "designer/ui/DesignerControls.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/NameDialogs.h"
#include "designer/ui/PictureImporter.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "race/RaceFile.h"
#include "support/PictureFixtures.h"
#include "support/RaceFixtures.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::AttributeOpt;
using test::Child;
using test::ClickWithMouse;
using test::LevelOpt;
using test::WhenModal;

// Opens a designer on the session's race and sends it the undo and redo keys. The two file helpers
// are public because the change functions of the parameterised cases call them from outside the
// class.
class DesignerUndoTest : public test::DesignerTest {
 protected:
  // The focus is moved off the race name box unless told (which stores the box's text).
  std::unique_ptr<RaceDesignerWindow> OpenDesigner(EditTechTree edit = {}, bool focusOnAList = true) {
    auto designer = std::make_unique<RaceDesignerWindow>(session.Designer(), ui, std::move(edit));
    designer->show();
    designer->activateWindow();
    // Focus changes take effect only in an active window, and the tests depend on a box losing the
    // focus to have its text stored.
    EXPECT_TRUE(QTest::qWaitForWindowActive(designer.get()));
    // The keys reach the window as they do from a control that is no text box.
    if (focusOnAList) Child<QComboBox>(*designer, "PerList")->setFocus();
    return designer;
  }
  // The record the open window edits, so it shows each stored change at once. A test that needs an
  // earlier state has to copy it, as "const auto before = Race()" does.
  RaceRecord& Race() { return session.designerRace; }
  // The keys as the player presses them, the designer active again (after a dialog too).
  static void PressKeys(RaceDesignerWindow& designer, Qt::KeyboardModifiers modifiers) {
    designer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&designer));
    // QTest sends a key to the widget it is given, not to the one with the focus, so the focused
    // child is looked up here. The window itself takes the key when no child has the focus.
    auto* focus = designer.focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &designer, Qt::Key_Z, modifiers);
  }
  static void Undo(RaceDesignerWindow& designer) { PressKeys(designer, Qt::ControlModifier); }
  static void Redo(RaceDesignerWindow& designer) { PressKeys(designer, Qt::ControlModifier | Qt::ShiftModifier); }
  static QString NameText(const RaceDesignerWindow& designer) {
    return Child<TextInput>(designer, "RaceNameInput")->text();
  }

 public:
  // The file dialog's next answer: that file of the data directory.
  void AnswerFile(std::string_view name) { ui.fileAnswers = {PathOf(name)}; }
  // A bitmap the picture importer takes as the small picture, as it is.
  void WriteSmallPicture(std::string_view name) const {
    dir.Write(name, test::MakeBitmap(test::PatternImage(76, 88), ToGamePalette(test::TestPalette())));
  }
};

TEST_F(DesignerUndoTest, ClearIsUndoneAndMadeAgain) {
  // The file differs from a cleared race in its name, personality, a pick and its tree, so an undo
  // that restored only part of the record would be noticed.
  auto race = test::MakeRace("Zorgon");
  race.Personality = 2;
  race.Picks[pick::Richness] = kRichHomeworld;
  dir.Write("Zorgon.rac", EncodeRace(race));
  auto designer = OpenDesigner();
  designer->DisplayRaceFile(PathOf("Zorgon.rac"));
  ClickWithMouse(AttributeOpt(*designer, 17));  // Lucky
  ClickWithMouse(LevelOpt(*designer, 4, 3));
  Child<QComboBox>(*designer, "PerList")->setFocus();
  const auto picked = Race();
  // Makes sure there is a custom tree for Clear to take away; with the default tree in use, the
  // tree checks below would prove less.
  ASSERT_EQ(picked.UseDefaultTree, kUsesCustomTree);

  QTest::keyClick(Child<QComboBox>(*designer, "PerList"), Qt::Key_Escape);  // Clear
  EXPECT_EQ(Race().Picks, PicksBlock{2});
  EXPECT_EQ(Race().CustomTree, session.defaultTree);
  EXPECT_FALSE(AttributeOpt(*designer, 17)->isChecked());

  // One undo has to bring back the whole record. The controls are checked as well, since a correct
  // record could still be shown wrongly: TechOpt 1 is the custom tree and "Aggressive" is
  // personality 2.
  Undo(*designer);
  EXPECT_EQ(Race(), picked);
  EXPECT_TRUE(AttributeOpt(*designer, 17)->isChecked());
  EXPECT_TRUE(LevelOpt(*designer, 4, 3)->isChecked());
  EXPECT_TRUE(Child<OptionButton>(*designer, "TechOpt", 1)->isChecked());
  EXPECT_EQ(Child<QComboBox>(*designer, "PerList")->currentText(), "Aggressive");
  EXPECT_EQ(NameText(*designer), "Zorgon");

  Redo(*designer);
  EXPECT_EQ(Race().Picks, PicksBlock{2});
  EXPECT_EQ(Race().CustomTree, session.defaultTree);
  EXPECT_FALSE(LevelOpt(*designer, 4, 3)->isChecked());
}

// One change of each kind, made after a first pick: one undo takes back exactly
// that change, the redo makes it again, and a second undo the first pick too.
struct StepCase {
  // Becomes the last part of the test's name, so it has to be unique among the cases and hold only
  // letters, digits or underscores.
  const char* name;  // of the case
  // Makes the change through the window's controls. The fixture is passed along for cases that
  // need a file or a file dialog's answer.
  std::function<void(DesignerUndoTest&, RaceDesignerWindow&)> change;
};

// Adds GetParam() to the undo fixture, so the helpers above serve the parameterised test too.
class EveryChangeIsAStepTest : public DesignerUndoTest, public testing::WithParamInterface<StepCase> {};

TEST_P(EveryChangeIsAStepTest, OneUndoTakesBackOneChange) {
  // Needed by the RulerNames case, whose dialog reads the names from these files.
  WriteBuiltInRaceFiles();
  auto designer = OpenDesigner([](TechTreeBlock& tree) { tree.Status[10] = kTechOffTree; });
  // Taken after the focus left the name box, so the "RaceName" it showed is already stored. That
  // storing is an earlier step, which the two undos at the end do not reach.
  const auto opened = Race();
  // The box's text is kept apart from the record because the two can differ: a new race has an
  // empty name while the box shows "RaceName".
  const auto openedName = NameText(*designer);
  // Puts a step below the one under test, so an undo that goes back too far ends at "opened"
  // instead of "before".
  ClickWithMouse(LevelOpt(*designer, 0, 2));  // the first pick
  const auto before = Race();
  GetParam().change(*this, *designer);
  const auto after = Race();
  const auto afterName = NameText(*designer);
  // A change that did nothing would make the comparisons below pass without testing anything.
  ASSERT_TRUE(after != before || afterName != openedName);
  // A text box has an undo of its own for Ctrl+Z, so the focus must be on another control for the
  // keys to reach the designer.
  Child<QComboBox>(*designer, "PerList")->setFocus();

  Undo(*designer);
  EXPECT_EQ(Race(), before);
  EXPECT_EQ(NameText(*designer), openedName);
  Redo(*designer);
  EXPECT_EQ(Race(), after);
  EXPECT_EQ(NameText(*designer), afterName);
  // The redo left the race at "after"; the first of these undos leads to "before" and the second
  // to "opened".
  Undo(*designer);
  Undo(*designer);
  EXPECT_EQ(Race(), opened);
  // The first pick moved frame 0 from level 0 to level 2, so level 0 has to be marked again.
  EXPECT_TRUE(LevelOpt(*designer, 0, 0)->isChecked());
}

void Choose(QComboBox* list, int position) {
  list->setCurrentIndex(position);
  // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user, so
  // it is emitted by hand.
  emit list->activated(position);
}

// Each case runs as a test of its own, named for example
// Changes/EveryChangeIsAStepTest.OneUndoTakesBackOneChange/Pick, so a failure tells which kind of
// change broke.
INSTANTIATE_TEST_SUITE_P(
    Changes, EveryChangeIsAStepTest,
    testing::Values(StepCase{"Pick", [](auto&, auto& d) { ClickWithMouse(LevelOpt(d, 6, 3)); }},
                    StepCase{"Government", [](auto&, auto& d) { ClickWithMouse(Child<OptionButton>(d, "GovOpt", 2)); }},
                    StepCase{"Attribute", [](auto&, auto& d) { ClickWithMouse(AttributeOpt(d, kRichBox)); }},
                    StepCase{"Personality", [](auto&, auto& d) { Choose(Child<QComboBox>(d, "PerList"), 4); }},
                    StepCase{"Objective", [](auto&, auto& d) { Choose(Child<QComboBox>(d, "ObjList"), 2); }},
                    StepCase{"RaceName",
                             [](auto&, auto& d) {
                               auto* name = Child<TextInput>(d, "RaceNameInput");
                               name->setFocus();
                               name->selectAll();
                               QTest::keyClicks(name, "Zorgons");
                               // The name is stored when the box loses the focus, which makes the
                               // seven typed letters one step. Without this line the race copied
                               // into "after" would still lack the new name.
                               Child<QComboBox>(d, "PerList")->setFocus();
                             }},
                    StepCase{"CustomTreeByKeyboard",
                             [](auto&, auto& d) {
                               Child<OptionButton>(d, "TechOpt", 0)->setFocus();
                               // The arrow key moves the choice from TechOpt 0 to TechOpt 1. One
                               // undo is expected to suffice here, while a mouse click on the same
                               // option makes two steps, as the tree editor's test below shows.
                               QTest::keyClick(Child<OptionButton>(d, "TechOpt", 0), Qt::Key_Down);  // "Custom Tree..."
                             }},
                    StepCase{"RulerNames",
                             [](auto&, auto& d) {
                               // OK alone is already a change: a race without names opens the
                               // dialog on the Alkari and takes their names.
                               WhenModal<RulerNamesDialog>(
                                   [](RulerNamesDialog& dialog) { Child<QPushButton>(dialog, "OKCmd")->click(); });
                               Child<QPushButton>(d, "RulerCmd")->click();
                             }},
                    StepCase{"Pictures",
                             [](auto& t, auto& d) {
                               // The bitmap, the answer and the dialog's handler must all be in
                               // place before PicCmd is clicked, because the click opens the
                               // importer and the importer asks for the file.
                               t.WriteSmallPicture("small.bmp");
                               t.AnswerFile("small.bmp");
                               WhenModal<PictureImporter>([](PictureImporter& dialog) {
                                 ClickWithMouse(Child<OptionButton>(dialog, "SPicOpt", 1));
                                 Child<QPushButton>(dialog, "OKCmd")->click();
                               });
                               Child<QPushButton>(d, "PicCmd")->click();
                             }},
                    StepCase{"Clear", [](auto&, auto& d) { Child<QPushButton>(d, "ClearCmd")->click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignerUndoTest, TheTreeEditorIsAStepOfItsOwn) {
  // The function passed in plays the part of the tree editor; its one edit, to field 10, is what
  // tells an edited tree from a plain copy of the default one.
  auto designer = OpenDesigner([](TechTreeBlock& tree) { tree.Status[10] = kTechOffTree; });
  const auto opened = Race();
  ClickWithMouse(Child<OptionButton>(*designer, "TechOpt", 1));  // chosen, then edited
  ASSERT_EQ(Race().CustomTree.Status[10], kTechOffTree);
  Child<QComboBox>(*designer, "PerList")->setFocus();
  // Takes back only the edit: the race still uses a custom tree, now equal to the default tree.
  Undo(*designer);
  EXPECT_EQ(Race().UseDefaultTree, kUsesCustomTree);
  EXPECT_EQ(Race().CustomTree, session.defaultTree);
  // Takes back the choice of the custom tree itself.
  Undo(*designer);
  EXPECT_EQ(Race(), opened);
  EXPECT_TRUE(Child<OptionButton>(*designer, "TechOpt", 0)->isChecked());
}

TEST_F(DesignerUndoTest, TheButtonsUndoAndSayWhat) {
  auto designer = OpenDesigner();
  auto* undo = Child<QPushButton>(*designer, "UndoCmd");
  ClickWithMouse(AttributeOpt(*designer, 16));
  EXPECT_TRUE(undo->isEnabled());
  // The tip names the change that the next undo would take back, here the box just ticked.
  EXPECT_EQ(undo->toolTip(), "Undo Telepathic (Ctrl+Z)");
  undo->click();
  EXPECT_EQ(Race().Picks[25], 0);
  EXPECT_FALSE(AttributeOpt(*designer, 16)->isChecked());
  Child<QPushButton>(*designer, "RedoCmd")->click();
  EXPECT_EQ(Race().Picks[25], 1);
  EXPECT_TRUE(AttributeOpt(*designer, 16)->isChecked());

  // Back to the opening: "RaceName", which the box showed, was stored when it lost the focus.
  while (undo->isEnabled()) undo->click();
  // At the opening the record has no name, although the box shows "RaceName"; undoing everything
  // has to bring back that difference too.
  EXPECT_EQ(FixedTextToString(Race().RaceName), "");
  EXPECT_EQ(NameText(*designer), "RaceName");
  EXPECT_TRUE(Child<QPushButton>(*designer, "RedoCmd")->isEnabled());
}

// "Save Race?" follows what changed since the race was opened or saved.
struct QuestionCase {
  const char* name;  // of the case
  std::function<void(DesignerUndoTest&, RaceDesignerWindow&)> change;
  // Whether closing the window after the change should bring up the question.
  bool asked;
};

class SaveQuestionTest : public DesignerUndoTest, public testing::WithParamInterface<QuestionCase> {};

TEST_P(SaveQuestionTest, AskedOnlyWhenTheRaceChanged) {
  // Set before the window is built, since the designer opens on the session's race.
  Race() = test::MakeRace("RaceName", "Homeworld");  // what the boxes show, so a focus that moves changes nothing
  dir.Write("Zorgon.rac", EncodeRace(test::MakeRace()));
  // The focus is left where the window puts it, so that a typed name can still be waiting in its
  // box when the window is closed.
  auto designer = OpenDesigner({}, false);
  GetParam().change(*this, *designer);
  // Messages shown during the change itself are not to be counted, so only the growth from here on
  // is compared.
  const auto questions = ui.messages.size();
  // "No" lets the window close without a file being asked for. When no question is expected the
  // answer stays unused.
  ui.messageAnswers = {MessageAnswer::No};
  Child<QPushButton>(*designer, "CloseCmd")->click();
  EXPECT_EQ(ui.messages.size() - questions, GetParam().asked ? 1u : 0u);
  EXPECT_FALSE(designer->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SaveQuestionTest,
    testing::Values(QuestionCase{"NothingChanged", [](auto&, auto&) {}, false},
                    QuestionCase{"APick", [](auto&, auto& d) { ClickWithMouse(AttributeOpt(d, 16)); }, true},
                    QuestionCase{"APickUndone",
                                 [](auto&, auto& d) {
                                   ClickWithMouse(AttributeOpt(d, 16));
                                   // The race equals the opened one again, so having made and
                                   // undone a change is no reason to ask.
                                   Child<QPushButton>(d, "UndoCmd")->click();
                                 },
                                 false},
                    QuestionCase{"APickSaved",
                                 [](auto& t, auto& d) {
                                   ClickWithMouse(AttributeOpt(d, 16));
                                   t.AnswerFile("Saved.rac");
                                   // Saving makes the current race the one to compare with, so the
                                   // pick no longer counts as a change.
                                   Child<QPushButton>(d, "SaveCmd")->click();
                                 },
                                 false},
                    QuestionCase{"ANameTypedAndNotYetTaken",
                                 [](auto&, auto& d) {
                                   auto* name = Child<TextInput>(d, "RaceNameInput");
                                   name->setFocus();
                                   name->selectAll();
                                   // The focus stays in the box, so the name is not stored yet
                                   // when the window is told to close; it must count as a change
                                   // all the same.
                                   QTest::keyClicks(name, "Zorgons");
                                 },
                                 true},
                    QuestionCase{"ARaceOpened",
                                 [](auto& t, auto& d) {
                                   t.AnswerFile("Zorgon.rac");
                                   // Opening replaces the whole race, yet there is nothing to
                                   // save, because the comparison is now with the opened file.
                                   Child<QPushButton>(d, "TemplateCmd")->click();
                                 },
                                 false},
                    QuestionCase{"ARaceOpenedThenCleared",
                                 [](auto& t, auto& d) {
                                   t.AnswerFile("Zorgon.rac");
                                   Child<QPushButton>(d, "TemplateCmd")->click();
                                   // Clearing departs from the race just opened, so the question
                                   // is due again.
                                   Child<QPushButton>(d, "ClearCmd")->click();
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh::ui
