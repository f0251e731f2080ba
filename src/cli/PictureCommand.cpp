#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/PaletteOption.h"
#include "lbx/ImageImport.h"
#include "lbx/PictureFiles.h"
#include "lbx/ui/ImageDecoder.h"
#include "shell/Files.h"

namespace vh::cli {
namespace {

void ImportPicture(CliContext& context, const std::string& in, const std::string& out, bool large, bool fill,
                   bool dither, const std::string& palette) {
  const auto palettes = LoadPaletteFor(context, palette);
  if (!palettes) return;
  try {
    const auto image = ui::DecodeImageFile(PathFromUtf8(in));
    WriteFileAtomic(PathFromUtf8(out),
                    ImportedPictureBitmap(image, large ? kLargeRacePicture : kSmallRacePicture,
                                          fill ? FitMode::Fill : FitMode::Fit, palettes->game, dither));
  } catch (const FileError& error) {
    context.ui.Warn("Picture Importer", std::string("Error importing ") + error.what());
  } catch (const std::exception& error) {
    context.ui.Warn("Picture Importer", "Error importing '" + in + "': " + error.what());
  }
}

}  // namespace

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
  importCommand->add_flag("--fill", import->fill, "Fill the whole picture, cutting off what overflows (default: fit, "
                                                  "with a border of the game's black)");
  importCommand->add_flag("--dither", import->dither, "Floyd-Steinberg dithering");
  AddPaletteOption(*importCommand, options->palette);
  importCommand->callback([&context, options, import] {
    if (!import->small && !import->large) throw CLI::ValidationError("picture import", "--small or --large is required");
    ImportPicture(context, options->in, options->out, import->large, import->fill, import->dither, options->palette);
  });
}

}  // namespace vh::cli
