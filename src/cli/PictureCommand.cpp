#include <memory>
#include <string>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/PaletteOption.h"
#include "cli/Sibling.h"
#include "lbx/PictureFiles.h"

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
    if (!OutputIsNoInput(context, "LB2Bmp", PathFromUtf8(options->out),
                         {PathFromUtf8(options->in), PalettePath(context, options->palette)})) {
      return;
    }
    // A failure has been told, which gives vh its exit status.
    static_cast<void>(ConvertPictureToBitmap(context.ui, PathFromUtf8(options->in),
                                             PalettePath(context, options->palette), PathFromUtf8(options->out)));
  });

  auto* fromBmp = picture->add_subcommand("from-bmp", "An 8-bit bitmap of game palette indexes as a game picture");
  fromBmp->add_option("BITMAP", options->in, "The bitmap, mapped to the game palette already (see: vh map)")
      ->required();
  fromBmp->add_option("OUT", options->out, "The game picture to write")->required();
  AddPaletteOption(*fromBmp, options->palette);
  fromBmp->callback([&context, options] {
    if (!OutputIsNoInput(context, "Bmp2LB", PathFromUtf8(options->out),
                         {PathFromUtf8(options->in), PalettePath(context, options->palette)})) {
      return;
    }
    const auto palettes = LoadPaletteFor(context, options->palette);
    if (palettes) {  // a failure has been told
      static_cast<void>(
          ConvertBitmapToPicture(context.ui, PathFromUtf8(options->in), palettes->raw, PathFromUtf8(options->out)));
    }
  });

  struct ImportOptions {
    bool small = false;
    bool large = false;
    bool fill = false;
    bool dither = false;
  };
  auto import = std::make_shared<ImportOptions>();
  auto* importCommand = picture->add_subcommand(
      "import", "Any picture (PNG, JPEG, GIF, BMP) as a race picture: fitted to its size, in the game's colours");
  importCommand->add_option("IMAGE", options->in, "The picture to import")->required();
  importCommand->add_option("OUT", options->out, "The 8-bit bitmap to write")->required();
  auto* small = importCommand->add_flag("--small", import->small, "A small race picture, 76 x 88");
  auto* large = importCommand->add_flag("--large", import->large, "A large race picture, 290 x 322 (colours 0 to 127)");
  small->excludes(large);
  importCommand->add_flag("--fill", import->fill,
                          "Fill the whole picture, cutting off what overflows (default: fit, "
                          "with a border of the game's black)");
  importCommand->add_flag("--dither", import->dither, "Floyd-Steinberg dithering");
  AddPaletteOption(*importCommand, options->palette);
  importCommand->callback([&context, options, import] {
    if (!import->small && !import->large)
      throw CLI::ValidationError("picture import", "--small or --large is required");
    // Decoding every kind of picture needs Qt's image readers; a program of its own keeps them
    // out of every other vh command.
    std::vector<std::string> args = {options->in, options->out, import->large ? "--large" : "--small", "--palette",
                                     PathToUtf8(PalettePath(context, options->palette))};
    if (import->fill) args.push_back("--fill");
    if (import->dither) args.push_back("--dither");
    const int status = RunSiblingProgram("vh-picture-import", args);
    if (status < 0) context.ui.Warn("Picture Importer", "The picture importer 'vh-picture-import' cannot be started");
    context.status = status < 0 ? 1 : status;
  });
}

}  // namespace vh::cli
