// The picture importer over any decoded picture: any size and shape, both ways of
// fitting, with and without dithering, small and large race pictures. The first
// four bytes give the size and the choices, the rest the pixels (repeated as
// needed). What comes out is a bitmap of exactly the race picture's size, in the
// game palette within its limit, that the export's converter takes.
#include "FuzzSupport.h"
#include "game/SampleGame.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "lbx/GamePicture.h"
#include "lbx/ImageImport.h"

namespace vh {
namespace {

using namespace fuzz;

// Decoded pictures of up to this many pixels; the importer's work grows with them.
constexpr std::size_t kMaxPixels = 1 << 16;

const GamePalette& Palette() {
  static const GamePalette palette = ToGamePalette(SamplePalette());
  return palette;
}

struct Import {
  RgbImage image;
  RacePictureSize size;
  FitMode mode;
  bool dither;
};

std::optional<Import> MakeImport(ByteView data) {
  if (data.size() < 5) return std::nullopt;
  const int width = 1 + (data[0] | (data[1] & 0x03) << 8);  // 1 to 1024
  const int height = 1 + data[2];                           // 1 to 256
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > kMaxPixels) return std::nullopt;
  // The large picture takes ten times the work of the small one: one input in sixteen.
  const bool large = (data[3] & 0x3C) == 0x3C;
  Import made{RgbImage(width, height), large ? kLargeRacePicture : kSmallRacePicture,
              (data[3] & 1) ? FitMode::Fill : FitMode::Fit, (data[3] & 2) != 0};
  const auto pixels = data.subspan(4);
  for (std::size_t i = 0; i < made.image.rgb.size(); ++i) made.image.rgb[i] = pixels[i % pixels.size()];
  return made;
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vh;
  const auto import = MakeImport(fuzz::Input(data, size));
  if (!import) return 0;
  const auto& image = import->image;
  const auto picture = import->size;
  const auto mode = import->mode;
  const auto dither = import->dither;
  const auto bitmap = ImportedPictureBitmap(image, picture, mode, Palette(), dither);
  const auto header = ParseBitmapHeader(bitmap);
  VH_FUZZ_CHECK(BitmapHasSize(bitmap, picture.width, picture.height));
  VH_FUZZ_CHECK(ReadBitmapColours(bitmap, header) == Palette());
  const auto indexed = ReadBitmapPixels(bitmap, header);
  VH_FUZZ_CHECK(
      std::all_of(indexed.pixels.begin(), indexed.pixels.end(), [&](std::uint8_t p) { return p <= picture.limit; }));
  // The export takes it as it is: mapping changes no colour (an index may move to the
  // highest one of the same colour), and it converts to a game picture.
  const auto mapped = ReadBitmapPixels(MapBitmap(bitmap, Palette(), picture.limit), header);
  for (std::size_t i = 0; i < mapped.pixels.size(); ++i) {
    VH_FUZZ_CHECK(mapped.pixels[i] <= picture.limit && Palette()[mapped.pixels[i]] == Palette()[indexed.pixels[i]]);
  }
  const auto game = BitmapToPicture(bitmap, SamplePalette());
  VH_FUZZ_CHECK(ParsePictureHeader(game).width == picture.width);
  return 0;
}
