/*
 * Maps a bitmap to the game palette, after checking that the output would overwrite neither the
 * bitmap nor the palette file.
 */
#include <cstdint>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/PaletteOption.h"
#include "lbx/PictureFiles.h"

namespace vh::cli {

int MapBitmap(CliContext& context, const MapOptions& options) {
  if (!OutputIsNoInput(context, "MapPalette", PathFromUtf8(options.out),
                       {PathFromUtf8(options.in), PalettePath(context, options.palette)})) {
    return kFailureStatus;
  }
  const auto palettes = LoadPaletteFor(context, options.palette);
  // Without a palette the && stops before the mapping; LoadPaletteFor has already warned, so only
  // the failure status is left to return.
  return StatusOf(palettes && MapBitmapToPalette(context.ui, PathFromUtf8(options.in), palettes->game,
                                                 static_cast<std::uint8_t>(options.limit), PathFromUtf8(options.out)));
}

}  // namespace vh::cli
