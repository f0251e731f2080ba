/*
 * Drives the picture importer as a player would, with clicks and keys, while a scripted user
 * answers its file dialogs and questions. The dialog works directly on the fixture's race, so the
 * tests read flags and paths from it while the dialog is still open. OK keeps these changes and
 * writes converted pictures; Cancel or Escape puts the race back and leaves the files alone. A
 * script that has run out of answers counts as cancelling, and several tests rely on that.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "base/FixedText.h"
#include "base/ui/Controls.h"
#include "designer/ui/DesignerControls.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/PictureImporter.h"
#include "support/PictureFixtures.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::Child;
using test::ClickWithMouse;

// The colours of a picture box's bitmap.
QSet<QRgb> ColoursOf(const QLabel* box) {
  // A box without a picture gives an empty image and so an empty set. Every set contains the empty
  // one, so a test that a preview uses only certain colours must also make sure that there is a
  // preview.
  const auto image = box->pixmap().toImage();
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    // The alpha byte is forced to opaque to match the values qRgb makes in GameColours; otherwise
    // equal colours could compare as different.
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) | 0xFF000000u);
  }
  return colours;
}

class PictureImporterTest : public test::DesignerTest {
 protected:
  // The zeroed race would have both flags at 0, meaning custom pictures without a file, and
  // opening the dialog would beep and reset them.
  PictureImporterTest() {
    race.SmallPicDefault = kDefaultPicture;
    race.LargePicDefault = kDefaultPicture;
  }

  // The dialog has to be on the screen before mouse clicks are sent to it. It is handed the
  // fixture's own race, so a second call continues with whatever the first dialog left there.
  std::unique_ptr<PictureImporter> Show() {
    auto dialog = std::make_unique<PictureImporter>(session.ws, race, session.palettes.game);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }
  // A bitmap of that size whose colours are not the game's.
  std::string WriteBitmap(std::string_view name, int width, int height) const {
    // Writing a name again replaces the file, so two answers may be built from the same name and
    // lead to the same path.
    dir.Write(name, test::MakeBitmap(test::PatternImage(width, height), ToGamePalette(test::TestPalette())));
    return PathOf(name);
  }
  // The game palette's colours up to the limit, as Qt shows them.
  QSet<QRgb> GameColours(int limit) const {
    QSet<QRgb> colours;
    // The limit itself is included: 255 takes in all 256 colours, 127 the first 128. Colours that
    // occur twice in the palette are merged in the set.
    for (int i = 0; i <= limit; ++i) {
      const auto c = session.palettes.game[static_cast<std::size_t>(i)];
      colours.insert(qRgb(c.red, c.green, c.blue));
    }
    return colours;
  }
  static std::string Blanks() { return std::string(kPicPathWidth, ' '); }
  // The raw characters with their padding, to be compared with Blanks(); PaddedTextToString would
  // drop the blanks and could not show that the whole field was overwritten.
  static std::string Bytes(const PicPath& path) { return std::string(path.begin(), path.end()); }

  RaceRecord race{};
};

TEST_F(PictureImporterTest, DefaultPicturesShowNothingAndBlankThePaths) {
  // Text left in a path although the flag says default: opening the dialog alone has to blank it.
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, "left over"));
  auto dialog = Show();
  EXPECT_EQ(dialog->windowTitle(), "MOO2 Race Picture Importer");
  EXPECT_TRUE(Child<OptionButton>(*dialog, "SPicOpt", 0)->isChecked());
  EXPECT_TRUE(Child<OptionButton>(*dialog, "LPicOpt", 0)->isChecked());
  for (const auto* box : {Child<QLabel>(*dialog, "SRacePic"), Child<QLabel>(*dialog, "SMapPic"),
                          Child<QLabel>(*dialog, "LRacePic"), Child<QLabel>(*dialog, "LMapPic")}) {
    EXPECT_TRUE(box->pixmap().isNull()) << box->objectName().toStdString();
  }
  EXPECT_EQ(Bytes(race.SmallPicPath), Blanks());
  EXPECT_EQ(Bytes(race.LargePicPath), Blanks());
  EXPECT_EQ(ui.beeps, 0);
}

TEST_F(PictureImporterTest, ACustomSmallPictureIsStoredAndShownAsItIsAndMapped) {
  const auto path = WriteBitmap("small.bmp", 76, 88);
  ui.fileAnswers = {path};
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].initialName, "*.bmp");
  EXPECT_TRUE(ui.messages.empty());
  // The race changes with the click, before OK is pressed.
  EXPECT_EQ(race.SmallPicDefault, 0);
  EXPECT_EQ(PaddedTextToString(race.SmallPicPath), "small.bmp") << "inside the race file's folder: its name";
  EXPECT_TRUE(Child<OptionButton>(*dialog, "SPicOpt", 1)->isChecked());

  EXPECT_EQ(Child<QLabel>(*dialog, "SRacePic")->pixmap().size(), QSize(76, 88));
  EXPECT_EQ(Child<QLabel>(*dialog, "SMapPic")->pixmap().size(), QSize(76, 88));
  const auto actual = ColoursOf(Child<QLabel>(*dialog, "SRacePic"));
  const auto mapped = ColoursOf(Child<QLabel>(*dialog, "SMapPic"));
  // For sets, contains asks whether all elements of the other are present. False here means at
  // least one colour of the original is foreign to the game; true below means the mapped picture
  // has none such.
  EXPECT_FALSE(GameColours(255).contains(actual));
  EXPECT_TRUE(GameColours(255).contains(mapped));
  EXPECT_TRUE(Child<QLabel>(*dialog, "LRacePic")->pixmap().isNull());
}

TEST_F(PictureImporterTest, TheLargePreviewUsesOnlyTheFirst128Colours) {
  ui.fileAnswers = {WriteBitmap("large.bmp", 290, 322)};
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "LPicOpt", 1));
  EXPECT_EQ(race.LargePicDefault, 0);
  EXPECT_EQ(Child<QLabel>(*dialog, "LRacePic")->pixmap().size(), QSize(290, 322));
  const auto mapped = ColoursOf(Child<QLabel>(*dialog, "LMapPic"));
  // Needed because the next check would also pass for an empty preview.
  EXPECT_FALSE(mapped.isEmpty());
  EXPECT_TRUE(GameColours(127).contains(mapped));
}

TEST_F(PictureImporterTest, ABitmapOfTheWrongSizeIsRefusedWhenNotConverted) {
  // One row short of the 322 a large picture needs, so the importer offers to convert it. No
  // answer is scripted, which cancels the offer, and the warning follows as the second message.
  ui.fileAnswers = {WriteBitmap("short.bmp", 290, 321)};
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "LPicOpt", 1));  // the conversion offered is cancelled
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(ui.messages[1], (test::RecordedMessage{MessageIcon::Warning, "Picture Importer",
                                                   "Picture is either in an old format or of the wrong size"}));
  EXPECT_TRUE(Child<OptionButton>(*dialog, "LPicOpt", 0)->isChecked());
  EXPECT_EQ(race.LargePicDefault, kDefaultPicture);
  EXPECT_EQ(Bytes(race.LargePicPath), Blanks());
}

TEST_F(PictureImporterTest, AnyOtherPictureIsConvertedAndSavedAfterTheRace) {
  // The proposed file name is made from the race's name without its blank: the first eight letters
  // of "MightyWarriors" are "MightyWa", then comes S for the small picture, giving
  // "MightyWaS.bmp".
  EXPECT_TRUE(SetFixedText(race.RaceName, "Mighty Warriors"));
  // Two answers for three file dialogs: each click asks for a picture, and the second conversion,
  // not allowed to replace the first, also asks for another name. That last dialog gets no answer
  // and is cancelled, so nothing new is imported.
  ui.fileAnswers = {WriteBitmap("wide.bmp", 300, 100), WriteBitmap("wide.bmp", 300, 100)};
  ui.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No,                      // fit, no dithering
                       MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::No};  // fill, dither, keep the first
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));
  const auto saved = PathToUtf8(session.ws.workingDir / "MightyWaS.bmp");
  EXPECT_EQ(PaddedTextToString(race.SmallPicPath), "MightyWaS.bmp");
  EXPECT_EQ(race.SmallPicDefault, 0);
  EXPECT_FALSE(Child<QLabel>(*dialog, "SRacePic")->pixmap().isNull());
  EXPECT_FALSE(Child<QLabel>(*dialog, "SMapPic")->pixmap().isNull());
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(saved))) << "written only by OK";

  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt",
                                     1));  // again: the first conversion is waiting and is kept, no other name chosen
  // Keeps the index below from wrapping around: with fewer than two messages, size() - 2 would be
  // a huge unsigned number.
  ASSERT_GE(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[ui.messages.size() - 2].text, "'" + saved + "' exists already.  Replace it?");
  EXPECT_EQ(ui.fileDialogs.back().title, "Save Converted Picture");
  EXPECT_EQ(ui.fileDialogs.back().initialName, saved);
  EXPECT_EQ(ui.messages.back(),
            (test::RecordedMessage{MessageIcon::Information, "Picture Importer",
                                   "Nothing was imported: '" + PathToUtf8(dir / "wide.bmp") + "' was not converted."}));
  // OK writes the conversion that is still waiting, the one from the first click.
  Child<QPushButton>(*dialog, "OKCmd")->click();
  EXPECT_TRUE(IsBitmapOfSize(PathFromUtf8(saved), 76, 88));
  EXPECT_TRUE(ui.Warnings().empty());
}

TEST_F(PictureImporterTest, AConvertedPictureCanGoUnderAnotherName) {
  EXPECT_TRUE(SetFixedText(race.RaceName, "Mighty Warriors"));
  const auto existing = PathToUtf8(session.ws.workingDir / "MightyWaS.bmp");
  // The file takes the very name the importer will propose, so it has to ask before replacing it.
  WriteBitmap("MightyWaS.bmp", 76, 88);
  const auto before = test::ReadAll(PathFromUtf8(existing));
  const auto other = PathToUtf8(dir / "Other.bmp");
  // The first answer is the picture to import, the second the name given in the save dialog that
  // opens after the refusal to replace.
  ui.fileAnswers = {WriteBitmap("wide.bmp", 300, 100), other};
  ui.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::No};  // fit, no dithering, keep the file
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));
  EXPECT_EQ(PaddedTextToString(race.SmallPicPath), "Other.bmp") << "beside the race file: its name";
  Child<QPushButton>(*dialog, "OKCmd")->click();
  EXPECT_EQ(test::ReadAll(PathFromUtf8(existing)), before);
  EXPECT_TRUE(IsBitmapOfSize(PathFromUtf8(other), 76, 88));
  EXPECT_EQ(ui.fileDialogs[0].filter.rfind("Pictures (*.bmp *.png *.jpg *.jpeg *.gif)|", 0), 0u)
      << "every kind it reads is listed first";
}

// Cancel leaves every file as it was, also one a conversion was to replace.
TEST_F(PictureImporterTest, CancelAfterAConversionLeavesTheFileAsItWas) {
  EXPECT_TRUE(SetFixedText(race.RaceName, "Mighty Warriors"));
  const auto saved = session.ws.workingDir / "MightyWaS.bmp";
  const auto before = dir.Write("MightyWaS.bmp", test::MakeBitmap(test::PatternImage(76, 88), session.palettes.game));
  ui.fileAnswers = {WriteBitmap("wide.bmp", 300, 100)};
  ui.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes};  // fit, no dithering, replace
  // Taken before the dialog opens. The player agrees to replace the file, but that is put off
  // until OK, so after Cancel these bytes must still be there.
  const auto bytes = test::ReadAll(before);
  {
    // The block destroys the dialog before the checks, so they also cover whatever closing and
    // destroying it does.
    auto dialog = Show();
    ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));
    EXPECT_EQ(ui.messages.back().text, Quoted(saved) + " exists already.  Replace it?");
    Child<QPushButton>(*dialog, "CancelCmd")->click();
  }
  EXPECT_EQ(test::ReadAll(saved), bytes);
  EXPECT_EQ(race.SmallPicDefault, kDefaultPicture);
}

TEST_F(PictureImporterTest, WithoutANewBitmapAnEarlierCustomPictureStays) {
  const auto first = WriteBitmap("small.bmp", 76, 88);
  // nullopt is a cancelled file dialog. The third bitmap has width and height swapped, 88 by 76,
  // and the conversion offered for it gets no answer, so it is turned down as well.
  ui.fileAnswers = {first, std::nullopt, WriteBitmap("wrong.bmp", 88, 76)};
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));  // cancelled
  EXPECT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_EQ(PaddedTextToString(race.SmallPicPath), "small.bmp");
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));  // the wrong size
  EXPECT_EQ(PaddedTextToString(race.SmallPicPath), "small.bmp");
  EXPECT_EQ(race.SmallPicDefault, 0);
  EXPECT_TRUE(Child<OptionButton>(*dialog, "SPicOpt", 1)->isChecked());
  EXPECT_FALSE(Child<QLabel>(*dialog, "SRacePic")->pixmap().isNull());
}

TEST_F(PictureImporterTest, DefaultBlanksTheStoredPathAndCustomAsksAnew) {
  const auto path = WriteBitmap("small.bmp", 76, 88);
  ui.fileAnswers = {path};
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));
  // Going back to the default forgets the path for good: the next click on custom has nothing to
  // return to and needs a new file.
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 0));
  EXPECT_EQ(race.SmallPicDefault, kDefaultPicture);
  EXPECT_EQ(Bytes(race.SmallPicPath), Blanks());
  EXPECT_TRUE(Child<QLabel>(*dialog, "SRacePic")->pixmap().isNull());
  // With an earlier picture stored, a cancelled dialog leaves custom selected; here the path is
  // blank, so the choice falls back to the default.
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));  // cancelled, and nothing stored before
  EXPECT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_TRUE(Child<OptionButton>(*dialog, "SPicOpt", 0)->isChecked());
  EXPECT_EQ(race.SmallPicDefault, kDefaultPicture);
}

TEST_F(PictureImporterTest, TheKeyboardChangesOnlyTheFlag) {
  auto dialog = Show();
  Child<OptionButton>(*dialog, "SPicOpt", 0)->setFocus();
  // An arrow key moves the selection between the two options without the click that asks for a
  // file. The flag becomes 0 while no picture has been chosen, and OK leaves it so.
  QTest::keyClick(Child<OptionButton>(*dialog, "SPicOpt", 0), Qt::Key_Down);
  EXPECT_TRUE(Child<OptionButton>(*dialog, "SPicOpt", 1)->isChecked());
  EXPECT_EQ(race.SmallPicDefault, 0);
  EXPECT_TRUE(ui.fileDialogs.empty());
  Child<QPushButton>(*dialog, "OKCmd")->click();
  EXPECT_EQ(race.SmallPicDefault, 0);
}

// Enter or Space on "Custom..." asks for the picture; Enter presses no OK.
TEST_F(PictureImporterTest, EnterOrSpaceOnCustomAsksForThePicture) {
  auto dialog = Show();
  auto* custom = Child<OptionButton>(*dialog, "LPicOpt", 1);
  custom->setFocus();
  QTest::keyClick(custom, Qt::Key_Return);
  EXPECT_EQ(ui.fileDialogs.size(), 1u);
  // Enter in a dialog can press its default button; had it reached OK, the dialog would be closed
  // by now.
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClick(custom, Qt::Key_Space);
  EXPECT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_TRUE(Child<OptionButton>(*dialog, "LPicOpt", 0)->isChecked()) << "both cancelled: the default stays";
}

TEST_F(PictureImporterTest, ACustomPictureWhoseFileHasGoneFallsBackWithABeep) {
  race.SmallPicDefault = 0;
  // The path is well formed but no such file was written, so opening the dialog settles the race
  // on the default, with one beep.
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathOf("gone.bmp")));
  auto dialog = Show();
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(Child<OptionButton>(*dialog, "SPicOpt", 0)->isChecked());
  EXPECT_EQ(race.SmallPicDefault, kDefaultPicture);
  EXPECT_EQ(Bytes(race.SmallPicPath), Blanks());
}

TEST_F(PictureImporterTest, ARaceWithAnExistingCustomPictureOpensShowingIt) {
  race.LargePicDefault = 0;
  // Stored with its full path, unlike a picture picked in the dialog, which is stored by name when
  // it lies in this folder. It must be found just the same.
  EXPECT_TRUE(SetPaddedText(race.LargePicPath, WriteBitmap("large.bmp", 290, 322)));
  auto dialog = Show();
  EXPECT_TRUE(Child<OptionButton>(*dialog, "LPicOpt", 1)->isChecked());
  EXPECT_FALSE(Child<QLabel>(*dialog, "LRacePic")->pixmap().isNull());
  EXPECT_FALSE(Child<QLabel>(*dialog, "LMapPic")->pixmap().isNull());
  EXPECT_EQ(ui.beeps, 0);
}

TEST_F(PictureImporterTest, CancelPutsTheRaceBackAndOkKeepsTheChanges) {
  race.SmallPicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathOf("gone.bmp")));
  // Copied before the dialog opens, since opening already changes the race: the missing small
  // picture falls back to the default. Cancelling has to undo that too, not just the choice of the
  // large one.
  const auto before = race;
  // One answer for each of the two dialogs shown below.
  ui.fileAnswers = {WriteBitmap("large.bmp", 290, 322), WriteBitmap("large.bmp", 290, 322)};
  {
    auto dialog = Show();
    ClickWithMouse(Child<OptionButton>(*dialog, "LPicOpt", 1));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
  }
  EXPECT_EQ(race, before);
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "LPicOpt", 1));
  Child<QPushButton>(*dialog, "OKCmd")->click();
  EXPECT_EQ(race.LargePicDefault, 0);
  EXPECT_EQ(PaddedTextToString(race.LargePicPath), "large.bmp");
  // The fallback made on opening is kept by OK along with the large picture.
  EXPECT_EQ(race.SmallPicDefault, kDefaultPicture);
}

TEST_F(PictureImporterTest, APathTheRaceFileCannotHoldIsRefused) {
  // Its path from the race file's folder has characters without a Windows-1252 code.
  const auto folder = dir.path() / PathFromUtf8("Картинки");
  std::filesystem::create_directories(folder);
  test::WriteAll(folder / "small.bmp",
                 test::MakeBitmap(test::PatternImage(76, 88), ToGamePalette(test::TestPalette())));
  // The picture has the right size and could be shown; it is refused for its path alone, with one
  // warning, and the race keeps its default.
  ui.fileAnswers = {PathToUtf8(folder / "small.bmp")};
  auto dialog = Show();
  ClickWithMouse(Child<OptionButton>(*dialog, "SPicOpt", 1));
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Picture Importer");
  EXPECT_EQ(race.SmallPicDefault, kDefaultPicture);
  EXPECT_TRUE(Child<OptionButton>(*dialog, "SPicOpt", 0)->isChecked());
}

}  // namespace
}  // namespace vh::ui
