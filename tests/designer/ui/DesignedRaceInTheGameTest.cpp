// A race designed in the designer windows and saved, chosen for a slot and
// exported, as a player does it, reaching the sample game's files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/FixedText.h"
#include "base/ui/Controls.h"
#include "designer/ui/DesignerControls.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/NameDialogs.h"
#include "designer/ui/OpenRaceDesigner.h"
#include "designer/ui/PictureImporter.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "game/GameDirectory.h"
#include "game/GameTables.h"
#include "game/RaceExport.h"
#include "game/RaceExtraction.h"
#include "game/SampleGame.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "race/RaceFile.h"
#include "shell/MainWindowCommands.h"
#include "shell/StartUpSteps.h"
#include "support/PictureFixtures.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using game_table::LargePictureRecord;
using game_table::SmallPictureRecord;
using test::AttributeOpt;
using test::Child;
using test::ClickWithMouse;
using test::LevelOpt;
using test::WhenModal;

// Selecting the whole text first makes the typed keys replace what the box held instead of adding
// to it.
void Retype(QLineEdit* box, const char* text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

constexpr std::size_t kSlot = 3;  // stands for the Elerians

class DesignedRaceInTheGameTest : public test::DesignerTest {
 protected:
  // The sample game has to be on disk before the steps below run on it in turn; each test then
  // begins with a session that has its settings, palette, pictures and races loaded. The path ends
  // in a separator, and gameDir is ready before the body uses it because members are initialized
  // first.
  DesignedRaceInTheGameTest() : gameDir(PathToUtf8(dir / "game") + kPathSeparator) {
    WriteSampleGame(dir / "game");
    RunFirstRun(session, gameDir);
    ReadGameSettings(session);
    PrepareGameDirectory(session);
    MakeDataPieces(session);
    LoadGamePalette(session);
    EnsureRacePictures(session);
    LoadAllRaces(session);
  }

  // Reads the file anew at each call, so a result kept from before the export can be compared with
  // one taken after it.
  Bytes GameFile(std::string_view name) const { return test::ReadAll(ResolveGameFile(gameDir, name)); }

  // The player's work in the designer: names, picks, a picture, saved as Zorgons.rac.
  void DesignAndSave(const std::string& smallPicture) {
    // Each handler is set up before the call that opens its dialog, because that call returns only
    // when the dialog has closed. The handlers for the inner dialogs are therefore set up inside
    // this one, each just before the click on its button.
    WhenModal<RaceDesignerWindow>([&](RaceDesignerWindow& designer) {
      Retype(Child<TextInput>(designer, "RaceNameInput"), "Zorgons");
      Retype(Child<TextInput>(designer, "HWInput"), "Zorg Prime");
      ClickWithMouse(Child<OptionButton>(designer, "GovOpt", 2));
      ClickWithMouse(LevelOpt(designer, 3, 3));
      ClickWithMouse(AttributeOpt(designer, 16));  // Telepathic

      WhenModal<RulerNamesDialog>([](RulerNamesDialog& rulers) {
        // Race 12 fills in all the ruler names; the custom option then lets them be edited and
        // keeps them. Only the first is retyped, so the second must still be race 12's in the
        // exported game.
        Child<OptionButton>(rulers, "RaceOpt", 12)->click();
        Child<OptionButton>(rulers, "RaceOpt", kCustomNamesOption)->click();
        Retype(Child<TextInput>(rulers, "RulerInput", 0), "Zed the First");
        Child<QPushButton>(rulers, "OKCmd")->click();
      });
      Child<QPushButton>(designer, "RulerCmd")->click();
      WhenModal<ShipNamesDialog>(
          [](ShipNamesDialog& ships) { Child<QPushButton>(ships, "OKCmd")->click(); });  // the Alkari's
      Child<QPushButton>(designer, "ShipCmd")->click();
      WhenModal<PictureImporter>([](PictureImporter& pictures) {
        ClickWithMouse(Child<OptionButton>(pictures, "SPicOpt", 1));
        Child<QPushButton>(pictures, "OKCmd")->click();
      });
      Child<QPushButton>(designer, "PicCmd")->click();

      Child<QPushButton>(designer, "CloseCmd")->click();  // Yes: saved, then closed
    });
    // The answers are used up in the order of the questions: the importer asks for the bitmap
    // first, and closing the designer asks for the race file after the Yes. They have to be in
    // place before the designer opens.
    ui.fileAnswers = {smallPicture, PathOf("Zorgons.rac")};
    ui.messageAnswers = {MessageAnswer::Yes};
    DesignNewRace(session.Designer(), ui, {}, nullptr);
  }

  std::string gameDir;
};

TEST_F(DesignedRaceInTheGameTest, ReachesTheGamesTablesAndPictures) {
  const auto smallBitmap = test::MakeBitmap(test::PatternImage(76, 88, 5), ToGamePalette(test::TestPalette()));
  dir.Write("zorgS.bmp", smallBitmap);
  // Both are taken before the export writes to the archives, to show later what it left alone.
  const auto racesBefore = GameFile("races.lbx");
  const auto largeBefore = ExtractLbxRecord(GameFile("racesel.lbx"), LargePictureRecord(kSlot));

  DesignAndSave(PathOf("zorgS.bmp"));
  // The text after << is evaluated only when the check fails, so the first warning is read only if
  // there is one.
  ASSERT_TRUE(ui.Warnings().empty()) << ui.Warnings()[0].text;
  const auto saved = LoadRaceFile(dir / "Zorgons.rac");
  EXPECT_EQ(FixedTextToString(saved.RaceName), "Zorgons");

  ui.fileAnswers = {PathOf("Zorgons.rac")};
  SelectRace(session, kSlot, {});
  ShowExportOutcome(ui, ExportRacesCommand(session));
  ASSERT_TRUE(ui.Warnings().empty()) << ui.Warnings()[0].text;

  // Read back from the game's own files, not from the session, so the whole way through the export
  // is covered.
  RaceRecord inGame{};
  ReadGameRace(gameDir, kSlot, inGame);
  EXPECT_EQ(FixedTextToString(inGame.RaceName), "Zorgons");
  EXPECT_EQ(FixedTextToString(inGame.HomeworldName), "Zorg Prime");
  EXPECT_EQ(inGame.Picks, saved.Picks);
  // The clicks in the designer as the record holds them: option 2 of the government is the value
  // 4, level 3 in graded frame 3 is Picks[4] = 3, and attribute box 16 is Picks[25] = 1. The place
  // of a control is not its index in Picks.
  EXPECT_EQ(inGame.Picks[pick::Government], 4);
  EXPECT_EQ(inGame.Picks[4], 3);
  EXPECT_EQ(inGame.Picks[25], 1);
  EXPECT_EQ(FixedTextToString(inGame.RulerNames[0]), "Zed the First");
  EXPECT_EQ(FixedTextToString(inGame.RulerNames[1]), FixedTextToString(test::BuiltInRace(12).RulerNames[1]));
  EXPECT_EQ(FixedTextToString(inGame.ShipNames[5][7]), SampleGameRace(0).ships[5][7]);

  // The small picture is the bitmap in the game palette; the large one stays the game's own.
  const auto picture = ExtractLbxRecord(GameFile("races.lbx"), SmallPictureRecord(kSlot));
  // The expected pixels come from mapping the same bitmap to the session's game palette. Pixels
  // are compared, not bytes, because the archive keeps a game picture and the other side is a
  // bitmap.
  const auto mapped = MapBitmap(smallBitmap, session.palettes.game, kSmallPictureLimit);
  EXPECT_EQ(ReadPicturePixels(picture, ParsePictureHeader(picture)),
            ReadBitmapPixels(mapped, ParseBitmapHeader(mapped)));
  EXPECT_EQ(ExtractLbxRecord(GameFile("racesel.lbx"), LargePictureRecord(kSlot)), largeBefore);
  // The neighbouring slot's record in the same archive must come through the export unchanged.
  EXPECT_EQ(ExtractLbxRecord(GameFile("races.lbx"), SmallPictureRecord(kSlot + 1)),
            ExtractLbxRecord(racesBefore, SmallPictureRecord(kSlot + 1)));
}

}  // namespace
}  // namespace vh::ui
