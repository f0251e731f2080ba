/*
 * Drives the ruler and ship name dialogs with clicks and keys and checks the race record they
 * edit. The dialogs write into the fixture's record while they are open: choosing a built-in race
 * copies its names from that race's file, and a typed name is stored when its box is left. OK
 * keeps the result and Cancel puts the earlier record back. The tests therefore set up the record
 * first, then call Show, and read the record both before and after closing.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/FixedText.h"
#include "base/ui/Controls.h"
#include "base/ui/QtUserInterface.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/NameDialogs.h"
#include "support/RaceFixtures.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::Child;

class NameListDialogTest : public test::DesignerTest {
 protected:
  // The dialogs read a built-in race's names from its file, so the files must exist before one
  // opens.
  NameListDialogTest() { WriteBuiltInRaceFiles(); }

  // Serves both dialogs, since they are built from the same two arguments. The dialog works on the
  // fixture's own record, which outlives it.
  template <class Frm>
  std::unique_ptr<Frm> Show() {
    auto dialog = std::make_unique<Frm>(session.ws, race);
    dialog->show();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
  }
  // Replaces the text of a box as a user does, and leaves the box.
  static void Retype(TextInput* input, const char* text) {
    input->setFocus();
    input->selectAll();
    QTest::keyClicks(input, text);
    // Moving the focus to OK makes the box store its text without pressing the button, so the
    // dialog stays open.
    Child<QPushButton>(*input->window(), "OKCmd")->setFocus();
  }
  std::string Ruler(std::size_t r) const { return FixedTextToString(race.RulerNames[r]); }

  // All zero, which means no names: a dialog opened on it chooses the Alkari. A test that wants it
  // to open on "Custom..." puts in at least one letter first.
  RaceRecord race{};
};

TEST_F(NameListDialogTest, ANewRaceOpensOnTheAlkariAndCancelLeavesNoNames) {
  auto dialog = Show<RulerNamesDialog>();
  EXPECT_EQ(dialog->windowTitle(), "Ruler Names");
  EXPECT_TRUE(Child<OptionButton>(*dialog, "RaceOpt", 0)->isChecked());
  EXPECT_EQ(Child<OptionButton>(*dialog, "RaceOpt", 0)->text(), "Alkari");
  EXPECT_EQ(Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption)->text(), "Custom...");
  EXPECT_TRUE(Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption)->font().bold());
  const auto alkari = test::BuiltInRace(0);
  for (std::size_t r = 0; r < kUsedRulers; ++r) {
    EXPECT_EQ(FromQString(Child<TextInput>(*dialog, "RulerInput", r)->text()), FixedTextToString(alkari.RulerNames[r]));
    EXPECT_FALSE(Child<TextInput>(*dialog, "RulerInput", r)->isEnabled());
  }
  // The names are in the record as soon as the dialog opens, before OK, so Cancel has something to
  // take back.
  EXPECT_EQ(race.RulerNames, alkari.RulerNames);
  Child<QPushButton>(*dialog, "CancelCmd")->click();
  EXPECT_EQ(race, RaceRecord{});
}

// Tab after "Custom..." reaches the first name box, then each box in turn, then OK.
TEST_F(NameListDialogTest, TabFollowsTheRows) {
  RaceRecord named = test::BuiltInRace(3);
  race = named;
  auto dialog = Show<RulerNamesDialog>();
  ASSERT_TRUE(Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption)->isChecked());
  Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption)->setFocus();
  QWidget* at = Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption);
  for (std::size_t r = 0; r < kUsedRulers; ++r) {
    // The key goes to the widget that has the focus at that moment, so each pass starts from the
    // box the previous one reached.
    QTest::keyClick(at, Qt::Key_Tab);
    EXPECT_EQ(dialog->focusWidget(), Child<TextInput>(*dialog, "RulerInput", r)) << r;
    at = dialog->focusWidget();
  }
  QTest::keyClick(at, Qt::Key_Tab);
  EXPECT_EQ(dialog->focusWidget(), Child<QPushButton>(*dialog, "OKCmd"));
}

TEST_F(NameListDialogTest, TrilarianNamesComeFromTrilariaRac) {
  auto dialog = Show<RulerNamesDialog>();
  Child<OptionButton>(*dialog, "RaceOpt", 12)->click();
  EXPECT_EQ(Child<OptionButton>(*dialog, "RaceOpt", 12)->text(), "Trilarian");
  // The choice alone has already written the names; OK below only has to keep them.
  EXPECT_EQ(race.RulerNames, test::BuiltInRace(12).RulerNames);
  EXPECT_EQ(FromQString(Child<TextInput>(*dialog, "RulerInput", 7)->text()),
            FixedTextToString(test::BuiltInRace(12).RulerNames[7]));
  Child<QPushButton>(*dialog, "OKCmd")->click();
  EXPECT_EQ(race.RulerNames, test::BuiltInRace(12).RulerNames);
  // No message means that the file was found under the name the dialog looked for.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(NameListDialogTest, ARaceWithNamesOpensOnCustom) {
  race.RulerNames = test::BuiltInRace(3).RulerNames;
  auto dialog = Show<RulerNamesDialog>();
  EXPECT_TRUE(Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption)->isChecked());
  EXPECT_TRUE(Child<TextInput>(*dialog, "RulerInput", 0)->isEnabled());
  EXPECT_EQ(FromQString(Child<TextInput>(*dialog, "RulerInput", 2)->text()), Ruler(2));
  // A built-in race disables the boxes, "Custom..." enables them with its names kept.
  Child<OptionButton>(*dialog, "RaceOpt", 5)->click();
  EXPECT_FALSE(Child<TextInput>(*dialog, "RulerInput", 0)->isEnabled());
  Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption)->click();
  EXPECT_TRUE(Child<TextInput>(*dialog, "RulerInput", 0)->isEnabled());
  // The names kept are those of race 5, chosen last, and not those of race 3 that the dialog
  // opened with.
  EXPECT_EQ(race.RulerNames, test::BuiltInRace(5).RulerNames);
}

TEST_F(NameListDialogTest, TypedNamesKeepTheSlotsUnusedByte) {
  EXPECT_TRUE(SetFixedText(race.RulerNames[0], "Abcdef"));
  // A ruler name has 20 usable bytes, 0 to 19; byte 20 is the slot's last and must survive an
  // edit.
  race.RulerNames[0][20] = 0x55;
  auto dialog = Show<RulerNamesDialog>();
  Retype(Child<TextInput>(*dialog, "RulerInput", 0), "Ab");
  // The shorter name has to clear what the longer one left: "Ab" over "Abcdef" leaves bytes 2 to 5
  // zero, with byte 20 untouched.
  std::array<std::uint8_t, kRulerNameWidth> expected{};
  expected[0] = 'A';
  expected[1] = 'b';
  expected[20] = 0x55;
  EXPECT_EQ(race.RulerNames[0], expected);
}

TEST_F(NameListDialogTest, ATwentyCharacterRulerNameIsShownAndStoredWhole) {
  // One letter is enough for the race to count as named, so the dialog opens on "Custom..." with
  // its boxes enabled.
  race.RulerNames[0][0] = 'Q';
  race.RulerNames[1].fill('x');  // no zero within the first 20 bytes, nor after them
  auto dialog = Show<RulerNamesDialog>();
  EXPECT_EQ(Child<TextInput>(*dialog, "RulerInput", 1)->text(), QString(20, 'x'));
  Retype(Child<TextInput>(*dialog, "RulerInput", 2), "Twenty characters ok and more");
  // The typed text is cut at 20 characters: "Twenty characters ok" is exactly that long, and " and
  // more" is dropped.
  EXPECT_EQ(Ruler(2), "Twenty characters ok");
  Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption)->click();
  Child<TextInput>(*dialog, "RulerInput", 3)->setText(QString(20, 'W'));
  EXPECT_TRUE(test::ShowsWholeText(Child<TextInput>(*dialog, "RulerInput", 3)))
      << "20 of the widest characters fit the box";
}

TEST_F(NameListDialogTest, EnterOnOkStoresTheBoxThatHasTheFocus) {
  race.RulerNames[0][0] = 'Q';
  auto dialog = Show<RulerNamesDialog>();
  auto* input = Child<TextInput>(*dialog, "RulerInput", 4);
  input->setFocus();
  QTest::keyClicks(input, "Zed");
  // Return in the box acts as OK while the box still has the focus, so the name must be stored
  // without the focus having moved first.
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Ruler(4), "Zed");
}

TEST_F(NameListDialogTest, CancelRestoresTheWholeRecord) {
  race = test::MakeRace();
  const auto before = race;
  auto dialog = Show<ShipNamesDialog>();
  Child<OptionButton>(*dialog, "RaceOpt", 2)->click();
  Child<OptionButton>(*dialog, "RaceOpt", 9)->click();
  Child<OptionButton>(*dialog, "RaceOpt", kCustomNamesOption)->click();
  Retype(Child<TextInput>(*dialog, "ShipNameInput", 0), "Typed");
  // Shows that the choices and the typing did reach the record, so that restoring it means
  // something.
  ASSERT_NE(race, before);
  auto* input = Child<TextInput>(*dialog, "ShipNameInput", 1);
  input->setFocus();
  // This text is still waiting in its box when Escape cancels, and it must not be written into the
  // restored record as the dialog closes.
  QTest::keyClicks(input, "More");
  QTest::keyClick(input, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(race, before);
}

TEST_F(NameListDialogTest, ShipBoxesEditTheirClassAndSlot) {
  race.ShipNames[0][0][0] = 'S';
  auto dialog = Show<ShipNamesDialog>();
  EXPECT_EQ(dialog->windowTitle(), "Ship Class Names");
  const char* classes[] = {"Frigates", "Destroyers", "Cruisers", "BattleShips", "Titans", "Doom Stars"};
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    EXPECT_EQ(Child<QGroupBox>(*dialog, "ShipFrame", c)->title(), classes[c]);
    // Boxes are numbered through the classes, eight to each, so 8 * c + 7 is the last box of class
    // c: 7 for Frigates and 47 for Doom Stars.
    EXPECT_TRUE(
        Child<QGroupBox>(*dialog, "ShipFrame", c)->isAncestorOf(Child<TextInput>(*dialog, "ShipNameInput", 8 * c + 7)));
  }
  Child<TextInput>(*dialog, "ShipNameInput", 13)
      ->setText(QString(Child<TextInput>(*dialog, "ShipNameInput", 13)->maxLength(), 'W'));
  EXPECT_TRUE(test::ShowsWholeText(Child<TextInput>(*dialog, "ShipNameInput", 13)));
  Retype(Child<TextInput>(*dialog, "ShipNameInput", 13), "Sixteen chars ok plus");
  // Box 13: class 1 ("Destroyers"), slot 5, byte 1 x 153 + 5 x 17 = 238 of the ship names.
  const auto bytes = EncodeRace(race);
  // Reading the encoded file checks the position independently of the record's own indexing. Bytes
  // 238 to 253 are the 16 characters that fit; the slot's 17th byte is left out.
  EXPECT_EQ(std::string(bytes.begin() + race_offset::ShipNames + 238, bytes.begin() + race_offset::ShipNames + 254),
            "Sixteen chars ok");
  EXPECT_EQ(FixedTextToString(race.ShipNames[1][5]), "Sixteen chars ok");

  Child<OptionButton>(*dialog, "RaceOpt", 4)->click();
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    // Disabling a whole frame would grey its title too, so only the boxes in it are expected to be
    // disabled.
    EXPECT_TRUE(Child<QGroupBox>(*dialog, "ShipFrame", c)->isEnabled()) << "its caption stays readable";
    EXPECT_FALSE(Child<TextInput>(*dialog, "ShipNameInput", 8 * c)->isEnabled());
  }
  EXPECT_EQ(race.ShipNames[1][5], test::BuiltInRace(4).ShipNames[1][5]);
}

TEST_F(NameListDialogTest, BuiltInNamesReplaceOnlyTheUsedBytes) {
  // These places lie just past what the dialogs show: ships 0 to 7, classes 0 to 5, rulers 0 to 7
  // and bytes 0 to 19 of a ruler's name. Copying whole slots or whole lists would wipe the marks.
  race.ShipNames[0][8][0] = 'k';  // slot 8 of a class
  race.ShipNames[6][0][0] = 'k';  // class 6
  race.RulerNames[8][0] = 'k';    // ruler 8
  race.RulerNames[3][20] = 'k';   // the 21st byte of a ruler slot
  auto rulers = Show<RulerNamesDialog>();
  Child<OptionButton>(*rulers, "RaceOpt", 1)->click();
  Child<QPushButton>(*rulers, "OKCmd")->click();
  // Opens on the record the ruler dialog left behind, so the marks have to survive both dialogs.
  auto ships = Show<ShipNamesDialog>();
  Child<OptionButton>(*ships, "RaceOpt", 1)->click();
  Child<QPushButton>(*ships, "OKCmd")->click();
  EXPECT_EQ(race.ShipNames[0][8][0], 'k');
  EXPECT_EQ(race.ShipNames[6][0][0], 'k');
  EXPECT_EQ(race.RulerNames[8][0], 'k');
  EXPECT_EQ(race.RulerNames[3][20], 'k');
  // Shows that the copy did take place around the marked byte.
  EXPECT_EQ(Ruler(3), FixedTextToString(test::BuiltInRace(1).RulerNames[3]));
}

TEST_F(NameListDialogTest, AMissingRaceFileIsReportedAndEmptiesTheNames) {
  // The fixture's constructor wrote this file, so it is removed before race 9, the Psilon, is
  // chosen.
  std::filesystem::remove(dir / "Psilon.rac");
  // Gives the list a name to lose; otherwise ruler 0 would be empty from the start.
  race.RulerNames[0][0] = 'R';
  auto dialog = Show<RulerNamesDialog>();
  Child<OptionButton>(*dialog, "RaceOpt", 9)->click();
  EXPECT_EQ(ui.Warnings(), (std::vector<test::RecordedMessage>{{MessageIcon::Warning, "Read Race",
                                                                "Error reading file 'Psilon.rac': does not exist"}}));
  for (std::size_t r = 0; r < kUsedRulers; ++r) EXPECT_EQ(Ruler(r), "") << r;
  // The failure leaves the dialog open, so another race can still be chosen.
  EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace vh::ui
