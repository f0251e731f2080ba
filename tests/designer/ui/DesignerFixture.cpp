/*
 * Builds the state the designer's window tests start from and the race records they compare with.
 * The constructor gives the session only a default tree and palettes; a test whose dialogs read
 * race files has to ask for them with WriteBuiltInRaceFiles. Those files are encoded from
 * BuiltInRace, which the tests also use for expected values.
 */
#include <gtest/gtest.h>

#include "designer/ui/DesignerFixture.h"

#include "base/FixedText.h"
#include "designer/NameLists.h"
#include "game/SampleGame.h"
#include "lbx/Palette.h"
#include "techtree/DefaultTechTree.h"

namespace vh::test {

RaceRecord BuiltInRace(int n) {
  const auto sample = SampleGameRace(n);
  RaceRecord race;
  race.Version = kRaceFileVersion;
  EXPECT_TRUE(SetFixedText(race.RaceName, sample.name));
  race.Picks = sample.picks;
  for (std::size_t r = 0; r < kUsedRulers; ++r) EXPECT_TRUE(SetFixedText(race.RulerNames[r], sample.rulers[r]));
  EXPECT_TRUE(SetFixedText(race.HomeworldName, sample.homeStar));
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) EXPECT_TRUE(SetFixedText(race.ShipNames[c][s], sample.ships[c][s]));
  }
  race.Personality = kNoneChosen;
  race.Objective = kNoneChosen;
  race.UseDefaultTree = 1;
  race.CustomTree = MakeDefaultTechTree();
  race.SmallPicDefault = kDefaultPicture;
  race.SmallPicPath.fill(' ');
  race.LargePicDefault = kDefaultPicture;
  race.LargePicPath.fill(' ');
  return race;
}

// The session is given ui and dir, which are declared before it and so are built earlier and
// destroyed later.
DesignerTest::DesignerTest() : session(ui, dir.path(), dir / "MOO2VxHl.ini") {
  session.defaultTree = MakeDefaultTechTree();
  const auto palette = SamplePalette();
  session.palettes = {palette, ToGamePalette(palette)};
}

// The line edit scrolls its text when it paints; with the cursor at the end of a
// text that fits, the text still starts where it does with the cursor at its start.
bool ShowsWholeText(QLineEdit* box) {
  box->setCursorPosition(0);
  // repaint() paints at once, so the scroll position is settled before the cursor is measured.
  box->repaint();
  const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
  box->setCursorPosition(static_cast<int>(box->text().size()));
  box->repaint();
  // A text 120 pixels wide in a box with room for 100 has to scroll, so the cursor moves by less
  // than 120 and the comparison fails.
  return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() - start ==
         box->fontMetrics().horizontalAdvance(box->text());
}

void DesignerTest::WriteBuiltInRaceFiles() const {
  for (int n = 0; n < kSampleRaceCount; ++n) {
    dir.Write(BuiltInRaceFile(static_cast<std::size_t>(n)), EncodeRace(BuiltInRace(n)));
  }
}

}  // namespace vh::test
