// The main window's two ways into the designer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "base/FixedText.h"
#include "base/ui/Controls.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/OpenRaceDesigner.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "race/RaceFile.h"
#include "support/RaceFixtures.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::Child;
using test::WhenModal;

class RaceDesignerTest : public test::DesignerTest {
 protected:
  // Closes the designer once it shows, after look has seen it; "No" to the save question.
  void CloseWhenShown(std::function<void(RaceDesignerWindow&)> look) {
    // The callback is armed before the designer opens, because the opening call returns only once
    // the window is closed. Clicking "CloseCmd" inside the callback is what lets that call return.
    WhenModal<RaceDesignerWindow>([look](RaceDesignerWindow& designer) {
      look(designer);
      Child<QPushButton>(designer, "CloseCmd")->click();
    });
    // If the race has changed, closing asks about saving and takes this answer, so no save dialog
    // follows. If nothing has changed, the answer stays unused.
    ui.messageAnswers.push_back(MessageAnswer::No);
  }
};

TEST_F(RaceDesignerTest, EditShowsTheChosenRaceFile) {
  auto race = test::MakeRace("Zorgon");
  race.Personality = 4;
  dir.Write("Zorgon.rac", EncodeRace(race));
  // One answer serves the first call only. The second call finds none left, which counts as
  // cancelling the file dialog.
  ui.fileAnswers = {PathOf("Zorgon.rac")};
  bool shown = false;
  CloseWhenShown([&](RaceDesignerWindow& designer) {
    shown = true;
    EXPECT_EQ(Child<TextInput>(designer, "RaceNameInput")->text(), "Zorgon");
    // The list starts with "(Default)", so a stored code sits one place further down: code 4 is
    // the sixth entry.
    EXPECT_EQ(Child<QComboBox>(designer, "PerList")->currentText(), "Honorable");
    // The percentage is 100 plus ten times the picks left, so -9 gives 100 - 90 = 10.
    EXPECT_EQ(Child<QLabel>(designer, "ScoreLabel")->text(), "-9 (+10%)");
  });
  EditExistingRace(session.Designer(), ui, {}, nullptr);
  // Without this check the test would pass even if the designer had never opened and none of the
  // expectations in the callback had run.
  EXPECT_TRUE(shown);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Open Race");
  EXPECT_EQ(ui.fileDialogs[0].filter, "MOO2 Race Files (*.rac)|*.rac|All Files (*.*)|*.*");
  EXPECT_EQ(ui.fileDialogs[0].defaultExtension, ".rac");
  EXPECT_EQ(session.designerRace.RulerNames, race.RulerNames);

  // The dialog proposes the file chosen last; cancelled, it ends the command silently.
  EditExistingRace(session.Designer(), ui, {}, nullptr);
  ASSERT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_EQ(ui.fileDialogs[1].initialName, PathOf("Zorgon.rac"));
  EXPECT_TRUE(ui.messages.empty());  // nothing changed: closing asked nothing
}

TEST_F(RaceDesignerTest, EditOfAFileThatCannotBeReadStillShowsTheDesigner) {
  ui.fileAnswers = {PathOf("Nothing.rac")};
  bool shown = false;
  CloseWhenShown([&](RaceDesignerWindow&) { shown = true; });
  EditExistingRace(session.Designer(), ui, {}, nullptr);
  EXPECT_TRUE(shown);
  // The failed read is reported, but it does not end the command as a cancelled dialog does.
  ASSERT_FALSE(ui.Warnings().empty());
  EXPECT_EQ(ui.Warnings()[0].title, "Read Race");
}

TEST_F(RaceDesignerTest, ANewDesignKeepsTheNamesOfTheRaceLastDesigned) {
  // The personality is set so that its reset shows, while the names must come through unchanged.
  session.designerRace = test::MakeRace("Zorgon");
  session.designerRace.Personality = 3;
  CloseWhenShown([](RaceDesignerWindow& designer) {
    // The boxes show their first texts; the picks, lists and tree start afresh.
    EXPECT_EQ(Child<TextInput>(designer, "RaceNameInput")->text(), "RaceName");
    EXPECT_EQ(Child<QComboBox>(designer, "PerList")->currentText(), "(Default)");
    EXPECT_EQ(Child<QLabel>(designer, "ScoreLabel")->text(), "10 (+200%)");
  });
  DesignNewRace(session.Designer(), ui, {}, nullptr);
  // A freshly made race gives the expected names, as the one in the session has been through the
  // designer by now.
  const auto zorgon = test::MakeRace("Zorgon");
  EXPECT_EQ(session.designerRace.RulerNames, zorgon.RulerNames);
  EXPECT_EQ(session.designerRace.ShipNames, zorgon.ShipNames);
  EXPECT_EQ(session.designerRace.SmallPicPath, zorgon.SmallPicPath);
  EXPECT_EQ(session.designerRace.Personality, kNoneChosen);
  EXPECT_EQ(session.designerRace.UseDefaultTree, 1);
}

}  // namespace
}  // namespace vh::ui
