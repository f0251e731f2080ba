// Re-colouring bitmaps to the game palette (MapBitmapToPalette), with both mapping
// limits: the output's form, every stored byte through the mapping table, and a
// second mapping that changes nothing.
#include "FuzzSupport.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "lbx/FormatErrors.h"
#include "lbx/PictureFiles.h"
#include "support/MappingTable.h"
#include "support/PictureFixtures.h"

namespace vh {
namespace {

using namespace fuzz;

// 256 different colours, so that a mapped bitmap maps onto itself (the game's
// palette, and the sample's, repeat a few).
const GamePalette& Palette() {
  static const GamePalette palette = ToGamePalette(test::TestPalette());
  return palette;
}

void CheckMapping(ByteView bitmap, ByteView mapped, std::uint8_t limit) {
  const auto in = ParseBitmapHeader(bitmap);
  const auto out = ParseBitmapHeader(mapped);
  VH_FUZZ_CHECK(out.width == in.width && out.height == in.height && !out.topDown);
  VH_FUZZ_CHECK(out.infoSize == kBitmapInfoHeaderSize && out.pixelOffset == kStandardPixelOffset);
  VH_FUZZ_CHECK(out.coloursUsed == kPaletteColours &&
                mapped.size() == kStandardPixelOffset + out.rowLength * out.height);
  VH_FUZZ_CHECK(ReadBitmapColours(mapped, out) == Palette());
  const auto table = test::MappingTable(ReadBitmapColours(bitmap, in), Palette(), limit);
  for (int y = 0; y < in.height; ++y) {
    const auto from = bitmap.subspan(in.RowOffset(y), in.rowLength);
    const auto to = mapped.subspan(out.RowOffset(y), out.rowLength);
    for (std::size_t x = 0; x < in.rowLength; ++x) VH_FUZZ_CHECK(to[x] == table[from[x]] && to[x] <= limit);
  }
  VH_FUZZ_CHECK(SameBytes(MapBitmap(mapped, Palette(), limit), mapped));
}

void CheckFiles(ByteView bitmap, std::uint8_t limit, const std::optional<Bytes>& mapped, bool refusedKind) {
  const auto bitmapPath = WriteScratch("picture.bmp", bitmap);
  const auto outPath = EarlierOutput("mapped.bmp");
  QuietUserInterface ui;
  bool result = false;
  bool thrown = false;
  try {
    result = MapBitmapToPalette(ui, bitmapPath, Palette(), limit, outPath);
  } catch (const BitmapError&) {
    thrown = true;
  }
  // Mapped; or a kind it cannot map, with the warning; or damage, thrown to the caller.
  VH_FUZZ_CHECK(result == mapped.has_value() && thrown == (!mapped && !refusedKind));
  VH_FUZZ_CHECK(ReadScratch(outPath) == (mapped ? *mapped : kEarlierOutput));
  VH_FUZZ_CHECK(refusedKind ? ui.WarnedOnce("MapPalette") : ui.messages.empty());
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bitmap = vh::fuzz::Input(data, size);
  for (const std::uint8_t limit : {vh::kSmallPictureLimit, vh::kLargePictureLimit}) {
    std::optional<vh::Bytes> mapped;
    bool refusedKind = false;
    try {
      mapped = vh::MapBitmap(bitmap, vh::Palette(), limit);
    } catch (const vh::OldBitmapError&) {
      refusedKind = true;
    } catch (const vh::UnsupportedBitmapError&) {
      refusedKind = true;
    } catch (const vh::BitmapError&) {
    }
    if (mapped) vh::CheckMapping(bitmap, *mapped, limit);
    vh::CheckFiles(bitmap, limit, mapped, refusedKind);
    if (!mapped) break;  // the other limit fails alike
  }
  return 0;
}
