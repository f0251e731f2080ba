/*
 * Checks the conversions between picture and bitmap files, including where their results go and
 * what is left after a failure. The palette is read from the working directory, while temp.bmp and
 * temp.lb appear in the program directory. Mapping a bitmap writes temp.bmp, which can then be
 * converted to temp.lb, so a stale file from an earlier run could be taken for a new result. The
 * failure cases therefore plant or produce an older output first and check that it is gone.
 */
#include <gtest/gtest.h>

#include "base/FileError.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "lbx/ColourMapping.h"
#include "lbx/FormatErrors.h"
#include "lbx/GamePicture.h"
#include "lbx/PictureFiles.h"
#include "support/PictureFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

using test::MakeBitmap;
using test::PatternImage;

// The data folder and the working directory apart, so that each file is looked for in its own.
class PictureFilesTest : public testing::Test {
 protected:
  // The order of the members matters: ws is built from the two folders and ui, and colours from
  // palette.
  test::TempDir program;
  test::TempDir working;
  test::ScriptedUserInterface ui;
  Workspace ws{ui, program.path(), working.path()};
  RawPalette palette = test::TestPalette();
  GamePalette colours = ToGamePalette(palette);

  // Runs before each test body, so a test may damage or remove the palette file without affecting
  // the next.
  void SetUp() override { working.Write("lbPal.rgb", EncodePalette(palette)); }

  // The expected list when exactly one warning was shown, compared with its title and full text.
  std::vector<test::RecordedMessage> Only(const char* title, const std::string& text) {
    return {{MessageIcon::Warning, title, text}};
  }
  std::string Quoted(const std::filesystem::path& path) { return "'" + PathToUtf8(path) + "'"; }
  std::string OldFormat(const std::filesystem::path& path) {
    return Quoted(path) +
           " is an old unsupported Windows BMP format.  Most new BMP editors will convert to the new format.  Sorry.";
  }
};

TEST_F(PictureFilesTest, LoadPaletteReadsTheWorkingDirectorysPaletteFile) {
  const auto palettes = LoadPalette(ws);
  EXPECT_EQ(palettes.raw, palette);
  EXPECT_EQ(palettes.game, colours);
  // 1000 bytes are fewer than the 1024 a palette needs. The file can be read but not used, so the
  // error is a PaletteError and has to name the path; once the file is removed, the error is a
  // FileError.
  working.Write("lbPal.rgb", Bytes(1000, 0));
  try {
    LoadPalette(ws);
    // Reached only if nothing was thrown; FAIL also leaves the test at once.
    FAIL();
  } catch (const PaletteError& error) {
    EXPECT_NE(std::string(error.what()).find(PathToUtf8(working / "lbPal.rgb")), std::string::npos);
  }
  std::filesystem::remove(working / "lbPal.rgb");
  EXPECT_THROW(LoadPalette(ws), FileError);
}

TEST_F(PictureFilesTest, ConvertPictureToBitmapWritesTempBmpInTheProgramsDirectory) {
  const auto picture = EncodeRacePicture(PatternImage(290, 322), palette);
  const auto path = working.Write("RaceL0.lb", picture);
  ASSERT_TRUE(ConvertPictureToBitmap(ws, path));
  // The result is looked for in the program directory although the picture came from the working
  // one.
  EXPECT_EQ(program.Read("temp.bmp"), PictureToBitmap(picture, palette));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PictureFilesTest, ConvertPictureToBitmapFailuresNameThePictureAndLeaveNoTempBmp) {
  auto damaged = EncodeRacePicture(PatternImage(76, 88), palette);
  damaged.resize(5000);
  const auto bad = working.Write("bad.lb", damaged);
  const auto good = working.Write("good.lb", EncodeRacePicture(PatternImage(76, 88), palette));
  for (const auto& path : {bad, working / "missing.lb"}) {
    // Planted on each pass, so the check below proves that a failure removes an older temp.bmp and
    // not merely that none was written.
    program.Write("temp.bmp", Bytes{1, 2, 3});
    ui.messages.clear();
    EXPECT_FALSE(ConvertPictureToBitmap(ws, path));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "LB2Bmp");
    EXPECT_EQ(ui.messages[0].text.rfind("Error converting " + Quoted(path) + " to BMP format: ", 0), 0u)
        << "and the cause";
    EXPECT_FALSE(std::filesystem::exists(program / "temp.bmp"));
  }
  // A palette that cannot be read is named, not the picture.
  std::filesystem::remove(working / "lbPal.rgb");
  ui.messages.clear();
  EXPECT_FALSE(ConvertPictureToBitmap(ws, good));
  EXPECT_EQ(ui.messages,
            Only("LB2Bmp", "Error reading the palette file " + Quoted(working / "lbPal.rgb") + ": does not exist"));
  // Now the palette file exists but is too short. The message must still name it, with the cause
  // left open.
  working.Write("lbPal.rgb", Bytes(10));
  ui.messages.clear();
  EXPECT_FALSE(ConvertPictureToBitmap(ws, good));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind("Error reading the palette file " + Quoted(working / "lbPal.rgb") + ": ", 0), 0u);
}

TEST_F(PictureFilesTest, ConvertBitmapToPictureWritesTempLbInTheProgramsDirectory) {
  const auto image = PatternImage(76, 88);
  // The header size and row order differ from the plain form, yet the output must equal the
  // picture encoded straight from the image.
  const auto path = working.Write("small.bmp", MakeBitmap(image, colours, {.infoSize = 108, .topDown = true}));
  ASSERT_TRUE(ConvertBitmapToPicture(ws, path, palette));
  EXPECT_EQ(program.Read("temp.lb"), EncodeRacePicture(image, palette));
}

TEST_F(PictureFilesTest, ConvertBitmapToPictureFailuresSayWhyAndLeaveNoTempLb) {
  const auto old = working.Write("old.bmp", MakeBitmap(PatternImage(76, 88), colours, {.infoSize = 12}));
  const auto deep = working.Write("deep.bmp", MakeBitmap(PatternImage(76, 88), colours, {.bitCount = 24}));
  auto cut = MakeBitmap(PatternImage(76, 88), colours);
  // 2000 bytes reach past the headers and colour table, which end at 1078, so 922 of the 76 x 88 =
  // 6688 pixel bytes remain. The failure comes from the pixels and not from a broken header.
  cut.resize(2000);
  const auto truncated = working.Write("cut.bmp", cut);
  const auto missing = working / "missing.bmp";
  // The texts are compared as prefixes. The first two cases give the whole reason, the last two
  // only the part before the cause.
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {old, OldFormat(old)},
      {deep, Quoted(deep) + " cannot be used: it has 24 bits per pixel, not 8 (256 colours).  "
                            "Please save it as an uncompressed 256-colour BMP."},
      {truncated, "Error converting " + Quoted(truncated) + " to MOO2 picture format"},
      {missing, "Error converting " + Quoted(missing) + " to MOO2 picture format"},
  };
  for (const auto& [path, text] : cases) {
    // An older picture is put in place for each case, to show that the failure removes it.
    program.Write("temp.lb", Bytes{1, 2, 3});
    ui.messages.clear();
    EXPECT_FALSE(ConvertBitmapToPicture(ws, path, palette));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Bmp2LB");
    EXPECT_EQ(ui.messages[0].text.rfind(text, 0), 0u) << ui.messages[0].text;
    EXPECT_FALSE(std::filesystem::exists(program / "temp.lb")) << "no older picture is left to be exported";
  }
}

// Both steps run twice over the same two temporary files. The large bitmap leaves 95102 bytes in
// temp.bmp and the small one needs 1078 + 6688 = 7766, so any remainder of the first run would
// make the comparisons fail.
TEST_F(PictureFilesTest, ASmallPictureAfterALargeOneLeavesExactlyTheSmallOne) {
  const auto large = working.Write("large.bmp", MakeBitmap(PatternImage(290, 322), colours));
  const auto small = working.Write("small.bmp", MakeBitmap(PatternImage(76, 88), colours));
  ASSERT_TRUE(MapBitmapToPalette(ws, large, colours, 127));
  ASSERT_TRUE(ConvertBitmapToPicture(ws, program / "temp.bmp", palette));
  ASSERT_TRUE(MapBitmapToPalette(ws, small, colours, 255));
  ASSERT_TRUE(ConvertBitmapToPicture(ws, program / "temp.bmp", palette));
  EXPECT_EQ(program.Read("temp.bmp"), MapBitmap(ReadFileBytes(small), colours, 255));
  EXPECT_EQ(program.Read("temp.lb"), BitmapToPicture(program.Read("temp.bmp"), palette));
}

TEST_F(PictureFilesTest, MapBitmapToPaletteWritesTempBmpAndWarnsOnlyForBitmapsItCannotUse) {
  const auto path = working.Write("pic.bmp", MakeBitmap(PatternImage(290, 322), colours));
  ASSERT_TRUE(MapBitmapToPalette(ws, path, colours, 127));
  // Rows of 290 pixels are filled up to 292 bytes, so the size is 1078 + 292 x 322 = 95102.
  EXPECT_EQ(program.Read("temp.bmp").size(), 95102u);
  EXPECT_TRUE(ui.messages.empty());

  const auto old = working.Write("old.bmp", MakeBitmap(PatternImage(5, 5), colours, {.infoSize = 12}));
  EXPECT_FALSE(MapBitmapToPalette(ws, old, colours, 255));
  EXPECT_EQ(ui.messages, Only("MapPalette", OldFormat(old)));
  // The file written by the successful mapping above must be gone, so that it is not taken for the
  // result of this one.
  EXPECT_FALSE(std::filesystem::exists(program / "temp.bmp"));

  // The warning about the old format is still in the list and would spoil the last check.
  ui.messages.clear();
  // Missing and damaged files are left to the caller as exceptions, without a message; a warning
  // and a false result are kept for the old format. The cast discards the return value on purpose.
  EXPECT_THROW(static_cast<void>(MapBitmapToPalette(ws, working / "missing.bmp", colours, 255)), FileError);
  auto cut = MakeBitmap(PatternImage(5, 5), colours);
  // Rows of 5 pixels take 8 bytes, so the byte removed is row fill and no pixel is lost. The
  // bitmap is refused all the same.
  cut.pop_back();
  EXPECT_THROW(static_cast<void>(MapBitmapToPalette(ws, working.Write("cut.bmp", cut), colours, 255)), BitmapError);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PictureFilesTest, CheckBitmapNeverShowsAMessage) {
  const auto top = working.Write("top.bmp", MakeBitmap(PatternImage(76, 88), colours, {.topDown = true}));
  const auto old = working.Write("old.bmp", MakeBitmap(PatternImage(76, 88), colours, {.infoSize = 12}));
  EXPECT_TRUE(IsBitmapOfSize(top, 76, 88));
  EXPECT_FALSE(IsBitmapOfSize(top, 77, 88));
  EXPECT_FALSE(IsBitmapOfSize(top, 76, 89));
  // The dimensions are right, but the old header makes the bitmap unusable, so the answer is
  // false.
  EXPECT_FALSE(IsBitmapOfSize(old, 76, 88));
  // A missing file, an empty path and a directory are ordinary answers of false here, where
  // MapBitmapToPalette throws for a missing file.
  EXPECT_FALSE(IsBitmapOfSize(working / "missing.bmp", 76, 88));
  EXPECT_FALSE(IsBitmapOfSize("", 76, 88));
  EXPECT_FALSE(IsBitmapOfSize(working.path(), 76, 88));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace vh
