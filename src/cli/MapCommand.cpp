#include <memory>
#include <stdexcept>
#include <string>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/PaletteOption.h"
#include "lbx/Palette.h"
#include "lbx/PictureFiles.h"

namespace vh::cli {

void AddMapCommand(CLI::App& app, CliContext& context) {
  auto* map = app.add_subcommand("map", "Re-colour an 8-bit bitmap to the game palette");
  struct Options {
    std::string in;
    std::string out;
    int limit = kSmallPictureLimit;
    std::string palette;
  };
  auto options = std::make_shared<Options>();
  map->add_option("BITMAP", options->in, "An 8-bit uncompressed bitmap")->required();
  map->add_option("OUT", options->out, "The mapped bitmap to write")->required();
  map->add_option("--limit", options->limit, "Highest game colour to use: 255 for small pictures, 127 for large")
      ->type_name("N")
      ->check(CLI::Range(0, 255));
  AddPaletteOption(*map, options->palette);
  map->callback([&context, options] {
    if (!OutputIsNoInput(context, "MapPalette", PathFromUtf8(options->out),
                         {PathFromUtf8(options->in), PalettePath(context, options->palette)})) {
      return;
    }
    const auto palettes = LoadPaletteFor(context, options->palette);
    if (!palettes) return;
    try {
      static_cast<void>(MapBitmapToPalette(context.ui, PathFromUtf8(options->in), palettes->game,  // told
                                           static_cast<std::uint8_t>(options->limit), PathFromUtf8(options->out)));
    } catch (const std::runtime_error& error) {
      context.ui.Warn("MapPalette", error.what());
    }
  });
}

}  // namespace vh::cli
