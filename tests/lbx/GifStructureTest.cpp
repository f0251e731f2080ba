// How far a GIF's first picture reaches, and where a GIF cut short ends.
#include "lbx/GifStructure.h"

#include <gtest/gtest.h>

#include <string>

#include "lbx/FormatErrors.h"

namespace vh {
namespace {

// A 2 x 1 GIF with a global table of two colours, a comment extension, a picture with a local table of two
// colours and its data in two blocks; the offsets of its parts.
struct SmallGif {
  Bytes bytes = {'G',  'I',  'F',  '8', '9',  'a', 2, 0, 1, 0,    0x80, 0, 0,  // header: global table of 2 colours
                 0,    0,    0,    255, 255,  255,                             // global colour table, at 13
                 0x21, 0xFE, 3,    'h', 'i',  '!', 0,                          // a comment, at 19
                 0x2C, 0,    0,    0,   0,    2,   0, 1, 0, 0x80,  // picture descriptor, at 26: a local table
                 9,    9,    9,    7,   7,    7,                   // the picture's colour table, at 36
                 2,                                                // code size, at 42
                 2,    0x44, 0x01, 1,   0x05, 0,                   // data: two blocks and the end block, at 43
                 0x3B};                                            // trailer, at 49
  static constexpr std::size_t kPictureEnd = 49;
};

TEST(GifStructureTest, TheFirstPictureEndsAfterItsEndBlock) {
  const SmallGif gif;
  EXPECT_TRUE(IsGif(gif.bytes));
  EXPECT_EQ(GifPictureEnd(gif.bytes), SmallGif::kPictureEnd);
  // What follows the picture is not looked at: a file without its trailer holds the whole picture.
  EXPECT_EQ(GifPictureEnd(ByteView(gif.bytes).first(SmallGif::kPictureEnd)), SmallGif::kPictureEnd);
  EXPECT_FALSE(IsGif(Bytes{'B', 'M', 0, 0}));
}

TEST(GifStructureTest, AGifCutInsideItsFirstPictureSaysWhere) {
  const SmallGif gif;
  const struct {
    const char* name;
    std::size_t kept;
    std::string reason;
  } cases[] = {
      {"InTheHeader", 8, "its header at offset 0 needs 13 bytes, and the file ends at 8"},
      {"InTheColourTable", 16, "its colour table at offset 13 needs 6 bytes, and the file ends at 16"},
      {"BeforeAnyBlock", 19, "its next block at offset 19 needs 1 byte, and the file ends at 19"},
      {"InAnExtension", 23, "its extension at offset 22 needs 3 bytes, and the file ends at 23"},
      {"InThePictureDescriptor", 30, "its picture descriptor at offset 27 needs 9 bytes, and the file ends at 30"},
      {"InThePicturesColourTable", 40,
       "its picture's colour table at offset 36 needs 6 bytes, and the file ends at 40"},
      {"InThePicturesData", 45, "its picture's data at offset 44 needs 2 bytes, and the file ends at 45"},
      {"BeforeTheEndBlock", 48, "its picture's data at offset 48 needs 1 byte, and the file ends at 48"},
  };
  for (const auto& c : cases) {
    try {
      GifPictureEnd(ByteView(gif.bytes).first(c.kept));
      ADD_FAILURE() << c.name << " accepted";
    } catch (const PictureError& error) {
      EXPECT_EQ(std::string(error.what()), "it is cut short: " + c.reason) << c.name;
    }
  }
}

TEST(GifStructureTest, ABlockGifHasNotIsLeftToThePictureReader) {
  const Bytes gif = {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0x99, 1, 2};
  EXPECT_EQ(GifPictureEnd(gif), 14u);
}

TEST(GifStructureTest, ATrailerBeforeAnyPictureIsNoPicture) {
  const Bytes gif = {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
  try {
    GifPictureEnd(gif);
    ADD_FAILURE() << "accepted";
  } catch (const PictureError& error) {
    EXPECT_EQ(std::string(error.what()), "it ends at offset 13 without a picture");
  }
}

}  // namespace
}  // namespace vh
