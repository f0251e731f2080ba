// Bitmaps to game pictures (ConvertBitmapToPicture): every header form the bitmap reader takes,
// the picture written, and the way back to a bitmap.
#include "FuzzSupport.h"
#include "PictureChecks.h"
#include "game/SampleGame.h"
#include "lbx/FormatErrors.h"
#include "lbx/PictureFiles.h"

namespace vh {
namespace {

using namespace fuzz;

const RawPalette& Palette() {
  static const RawPalette palette = SamplePalette();
  return palette;
}

void CheckConversion(ByteView bitmap, ByteView picture) {
  const auto image = ReadBitmapPixels(bitmap, ParseBitmapHeader(bitmap));
  const auto stored = AsExported(image);
  CheckPicture(picture, stored);
  const auto header = ParsePictureHeader(picture);
  if (image.width >= kWidePictureWidth) {
    // Wide: palette colours 0 to 127 as the own palette, standing for 128 to 255.
    VH_FUZZ_CHECK(header.frameOffset == kWideFrameOffset && header.firstOwnColour == kWideFirstOwnColour &&
                  header.ownColours == kWideOwnColours);
    for (std::size_t i = 0; i < kWideOwnColours; ++i) {
      VH_FUZZ_CHECK(GetRawColour(picture, picture::OwnPalette + 4 * i) == Palette()[i]);
    }
  } else {
    VH_FUZZ_CHECK(header.frameOffset == kNarrowFrameOffset && !header.HasOwnPalette());
  }
  // And back to a bitmap of the same pixels.
  CheckStandardBitmap(PictureToBitmap(picture, Palette()), stored);
}

void CheckFiles(ByteView bitmap, const std::optional<Bytes>& picture) {
  const auto bitmapPath = WriteScratch("picture.bmp", bitmap);
  const auto picturePath = EarlierOutput("picture.lb");
  QuietUserInterface ui;
  CheckFileOutcome(ConvertBitmapToPicture(ui, bitmapPath, Palette(), picturePath), picture, picturePath, ui, "Bmp2LB");
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bitmap = vh::fuzz::Input(data, size);
  std::optional<vh::Bytes> picture;
  try {
    picture = vh::BitmapToPicture(bitmap, vh::Palette());
  } catch (const vh::BitmapError&) {
  }
  if (picture) vh::CheckConversion(bitmap, *picture);
  vh::CheckFiles(bitmap, picture);
  return 0;
}
