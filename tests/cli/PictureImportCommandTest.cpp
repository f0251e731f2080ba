/*
 * Checks that picture import turns an ordinary true-colour bitmap into one with the size and
 * palette a race picture needs, and that a failure names the file at fault. The input bitmaps are
 * built in memory, written to a temporary folder and given to the program together with a sample
 * palette. Results are judged by reading the output file back.
 */
#include <gtest/gtest.h>

#include "game/SampleGame.h"
#include "lbx/Bitmap.h"
#include "lbx/PictureFiles.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh {
namespace {

// A 24-bit bitmap: a picture the game cannot use as it is.
Bytes TrueColourBitmap(int width, int height) {
  // Bitmap rows are padded to a multiple of four bytes: a width of 290 gives 870 bytes of pixels
  // and a row of 872.
  const int rowLength = (3 * width + 3) / 4 * 4;
  // 54 is the 14-byte file header plus the 40-byte info header; the pixels follow at once. The
  // vector starts as zeros, so header fields not set below, and the row padding, are 0.
  Bytes bmp(54 + static_cast<std::size_t>(rowLength * height));
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutU32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
  PutU32(bmp, 10, 54);
  PutU32(bmp, 14, 40);
  PutI32(bmp, 18, width);
  // A positive height means that the rows are stored from the bottom up.
  PutI32(bmp, 22, height);
  PutU16(bmp, 26, 1);
  PutU16(bmp, 28, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto at = 54 + static_cast<std::size_t>(y * rowLength + 3 * x);
      // Blue, green, red is the order in the file. The casts let blue start again from 0 at x =
      // 128 and green at y = 64, which still gives many different colours to reduce.
      bmp[at] = static_cast<std::uint8_t>(x * 2);
      bmp[at + 1] = static_cast<std::uint8_t>(y * 4);
      bmp[at + 2] = 200;
    }
  }
  return bmp;
}

class PictureImportCommandTest : public testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so without the importer no test here fails.
  void SetUp() override {
#ifndef VH_PICTURE_IMPORT_BUILT
    GTEST_SKIP() << "vh-picture-import decodes pictures with Qt, which this build has not";
#endif
  }
};

TEST_F(PictureImportCommandTest, MakesRacePicturesOfTheGamesSizeAndColours) {
  test::TempDir dir;
  WriteSamplePaletteFile(dir / "lbPal.rgb");
  const auto palette = LoadPaletteFile(dir / "lbPal.rgb");
  // 100 by 50 has neither the size nor the proportions of a race picture, so the importer really
  // has to scale.
  const auto in = dir.Write("photo.bmp", TrueColourBitmap(100, 50));

  // The limit is the highest palette index a pixel may have: 127 keeps large pictures to the first
  // 128 colours, while 255 leaves small ones the whole palette.
  const struct {
    const char* name;
    std::vector<std::string> flags;
    int width, height, limit;
  } cases[] = {
      {"SmallFit", {"--small"}, 76, 88, 255},
      {"LargeFillDither", {"--large", "--fill", "--dither"}, 290, 322, 127},
  };
  for (const auto& c : cases) {
    const auto out = dir / (std::string(c.name) + ".bmp");
    std::vector<std::string> args = {"picture",    "import",    in.string(),
                                     out.string(), "--palette", (dir / "lbPal.rgb").string()};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto result = test::RunVh(args, dir.path());
    ASSERT_EQ(result.status, 0) << c.name << ": " << result.err;
    EXPECT_TRUE(IsBitmapOfSize(out, c.width, c.height)) << c.name;
    const auto bitmap = test::ReadAll(out);
    const auto header = ParseBitmapHeader(bitmap);
    // The bitmap must carry the game's palette unchanged, since its pixels are only indexes into
    // it.
    EXPECT_EQ(ReadBitmapColours(bitmap, header), palette.game) << c.name;
    for (const auto index : ReadBitmapPixels(bitmap, header).pixels) ASSERT_LE(index, c.limit) << c.name;
  }
}

TEST_F(PictureImportCommandTest, AFileThatIsNoPictureIsNamed) {
  test::TempDir dir;
  WriteSamplePaletteFile(dir / "lbPal.rgb");
  const auto in = dir.Write("notes.png", Bytes{'h', 'e', 'l', 'l', 'o'});
  const auto result = test::RunVh({"picture", "import", in.string(), (dir / "o.bmp").string(), "--small", "--palette",
                                   (dir / "lbPal.rgb").string()},
                                  dir.path());
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("Picture Importer: Error importing '" + in.string() + "'"), std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "o.bmp"));
}

// What failed is named: the input that is damaged, or the output that cannot be written.
TEST_F(PictureImportCommandTest, TheFileThatFailedIsNamedAndNothingIsWritten) {
  test::TempDir dir;
  WriteSamplePaletteFile(dir / "lbPal.rgb");
  const auto whole = TrueColourBitmap(290, 322);
  // The headers and three full rows of 872 bytes survive, with part of a fourth, so the file is
  // recognised as a bitmap and fails only while its pixels are read.
  const auto cut = dir.Write("cut.bmp", Bytes(whole.begin(), whole.begin() + 3000));
  const auto good = dir.Write("good.bmp", whole);
  const auto import = [&](const std::filesystem::path& in, const std::filesystem::path& out) {
    return test::RunVh(
        {"picture", "import", in.string(), out.string(), "--large", "--palette", (dir / "lbPal.rgb").string()},
        dir.path());
  };
  auto result = import(cut, dir / "o.bmp");
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("Picture Importer: Error importing '" + cut.string() + "': is damaged: "),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "o.bmp"));

  // The input is sound here, so the message has to blame the output, whose folder does not exist.
  result = import(good, "/no/such/dir/x.bmp");
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.err,
            "Picture Importer: Error writing '/no/such/dir/x.bmp': cannot be written: No such file or "
            "directory\n");
}

}  // namespace
}  // namespace vh
