// The palette file "lbPal.rgb": what it reads writes back the same, its colours
// as bitmap colours, and the nearest-colour search over them.
#include "FuzzSupport.h"
#include "base/PathText.h"
#include "lbx/FormatErrors.h"
#include "lbx/PictureFiles.h"

namespace vh {
namespace {

using namespace fuzz;

void CheckPalette(ByteView file, const RawPalette& raw) {
  VH_FUZZ_CHECK(SameBytes(EncodePalette(raw), file.first(kPaletteFileSize)));
  const auto game = ToGamePalette(raw);
  for (std::size_t k = 0; k < kPaletteColours; ++k) {
    const auto& c = game[k];
    VH_FUZZ_CHECK(c.red == 4 * raw[k].red && c.green == 4 * raw[k].green && c.blue == 4 * raw[k].blue &&
                  c.reserved == 0);
    // Of the exact matches up to a limit, the highest wins: up to k that is k itself.
    VH_FUZZ_CHECK(NearestColour(game, c, static_cast<std::uint8_t>(k)) == k);
    const auto nearest = NearestColour(game, c, kSmallPictureLimit);
    VH_FUZZ_CHECK(nearest >= k && game[nearest] == c);
  }
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = vh::fuzz::Input(data, size);
  std::optional<vh::RawPalette> raw;
  try {
    raw = vh::ParsePalette(file);
  } catch (const vh::PaletteError&) {
  }
  if (raw) vh::CheckPalette(file, *raw);
  // The file form names the file when it refuses it.
  const auto path = vh::fuzz::WriteScratch(vh::kPaletteFileName, file);
  try {
    const auto loaded = vh::LoadPaletteFile(path);
    VH_FUZZ_CHECK(raw && loaded.raw == *raw && loaded.game == vh::ToGamePalette(*raw));
  } catch (const vh::PaletteError& error) {
    VH_FUZZ_CHECK(!raw && std::string_view(error.what()).find(vh::PathToUtf8(path)) != std::string_view::npos);
  }
  return 0;
}
