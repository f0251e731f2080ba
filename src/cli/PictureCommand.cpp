#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/PaletteOption.h"
#include "lbx/PictureFiles.h"
#include "shell/Files.h"

namespace vh::cli {

void AddPictureCommand(CLI::App& app, CliContext& context) {
  auto* picture = app.add_subcommand("picture", "Convert between game pictures and bitmaps");
  picture->require_subcommand(1);
  struct Options {
    std::string in;
    std::string out;
    std::string palette;
  };
  auto options = std::make_shared<Options>();

  auto* toBmp = picture->add_subcommand("to-bmp", "A game picture as an 8-bit bitmap in the game's colours");
  toBmp->add_option("PICTURE", options->in, "The game picture (a record taken out of an LBX archive)")->required();
  toBmp->add_option("OUT", options->out, "The bitmap to write")->required();
  AddPaletteOption(*toBmp, options->palette);
  toBmp->callback([&context, options] {
    LB2Bmp(context.ui, PathFromUtf8(options->in), PalettePath(context, options->palette), PathFromUtf8(options->out));
  });

  auto* fromBmp = picture->add_subcommand("from-bmp", "An 8-bit bitmap of game palette indexes as a game picture");
  fromBmp->add_option("BITMAP", options->in, "The bitmap, mapped to the game palette already (see: vh map)")
      ->required();
  fromBmp->add_option("OUT", options->out, "The game picture to write")->required();
  AddPaletteOption(*fromBmp, options->palette);
  fromBmp->callback([&context, options] {
    const auto palettes = LoadPaletteFor(context, options->palette);
    if (palettes) Bmp2LB(context.ui, PathFromUtf8(options->in), palettes->raw, PathFromUtf8(options->out));
  });
}

}  // namespace vh::cli
