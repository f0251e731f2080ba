// Game pictures to bitmaps (ConvertPictureToBitmap): the header and own palette checks, the
// pixels and colours of the bitmap, and the way back to a game picture.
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

// Colour k of the bitmap: the palette moved up one place under the picture's own colours.
void CheckColours(ByteView picture, const PictureHeader& header, const GamePalette& colours) {
  const auto& palette = Palette();
  for (std::size_t k = 0; k < kPaletteColours; ++k) {
    RawColour expected = palette[k];
    if (header.HasOwnPalette()) {
      if (k > 0) expected = palette[k - 1];
      if (k >= header.firstOwnColour && k < header.firstOwnColour + header.ownColours) {
        expected = GetRawColour(picture, picture::OwnPalette + 4 * (k - header.firstOwnColour));
      }
    }
    VH_FUZZ_CHECK(colours[k] == ToBitmapColour(expected));
  }
}

void CheckConversion(ByteView picture, ByteView bitmap) {
  const auto header = ParsePictureHeader(picture);
  const auto image = ReadPicturePixels(picture, header);
  CheckStandardBitmap(bitmap, image);
  CheckColours(picture, header, ReadBitmapColours(bitmap, ParseBitmapHeader(bitmap)));
  // And back: the same pixels as the export stores them; a picture written so
  // to begin with comes back byte for byte.
  const auto back = BitmapToPicture(bitmap, Palette());
  CheckPicture(back, AsExported(image));
  if (SameBytes(picture, EncodeRacePicture(image, Palette()))) VH_FUZZ_CHECK(SameBytes(back, picture));
}

void CheckFiles(ByteView picture, const std::optional<Bytes>& bitmap) {
  static const auto palettePath = [] {
    const auto path = ScratchDir() / kPaletteFileName;
    WriteSamplePaletteFile(path);
    return path;
  }();
  const auto picturePath = WriteScratch("picture.lb", picture);
  const auto bitmapPath = EarlierOutput("picture.bmp");
  QuietUserInterface ui;
  CheckFileOutcome(ConvertPictureToBitmap(ui, picturePath, palettePath, bitmapPath), bitmap, bitmapPath, ui, "LB2Bmp");
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto picture = vh::fuzz::Input(data, size);
  std::optional<vh::Bytes> bitmap;
  try {
    bitmap = vh::PictureToBitmap(picture, vh::Palette());
  } catch (const vh::PictureError&) {
  } catch (const vh::PaletteError&) {
  }
  if (bitmap) vh::CheckConversion(picture, *bitmap);
  vh::CheckFiles(picture, bitmap);
  return 0;
}
