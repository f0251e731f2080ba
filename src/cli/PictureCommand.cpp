/*
 * Converts pictures to bitmaps and back, and imports other pictures through a separate program.
 * Both conversions first refuse an output that is also an input or the palette, since writing it
 * would destroy what is being read.
 */
#include <string>
#include <vector>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/PaletteOption.h"
#include "cli/Sibling.h"
#include "lbx/PictureFiles.h"

namespace vh::cli {

int PictureToBitmap(CliContext& context, const PictureOptions& options) {
  // Handed on as a path, so no palette is loaded here, unlike in BitmapToPicture.
  const auto palette = PalettePath(context, options.palette);
  if (!OutputIsNoInput(context, "LB2Bmp", PathFromUtf8(options.out), {PathFromUtf8(options.in), palette})) {
    return kFailureStatus;
  }
  return StatusOf(ConvertPictureToBitmap(context.ui, PathFromUtf8(options.in), palette, PathFromUtf8(options.out)));
}

int BitmapToPicture(CliContext& context, const PictureOptions& options) {
  if (!OutputIsNoInput(context, "Bmp2LB", PathFromUtf8(options.out),
                       {PathFromUtf8(options.in), PalettePath(context, options.palette)})) {
    return kFailureStatus;
  }
  const auto palettes = LoadPaletteFor(context, options.palette);
  // The conversion takes the raw palette, where MapBitmap takes the game one.
  return StatusOf(palettes && ConvertBitmapToPicture(context.ui, PathFromUtf8(options.in), palettes->raw,
                                                     PathFromUtf8(options.out)));
}

int ImportPicture(CliContext& context, const PictureOptions& files, const ImportOptions& options) {
  // Decoding every kind of picture needs Qt's image readers; a program of its own keeps them
  // out of every other vh command.
  std::vector<std::string> args = {files.in, files.out, options.large ? "--large" : "--small", "--palette",
                                   PathToUtf8(PalettePath(context, files.palette))};
  if (options.fill) args.push_back("--fill");
  if (options.dither) args.push_back("--dither");
  const int status = RunSiblingProgram("vh-picture-import", args);
  // A negative status means the importer did not start, so the warning must come from here. Any
  // other value is the importer's own exit status and is returned unchanged.
  if (status < 0) {
    context.ui.Warn("Picture Importer", "The picture importer 'vh-picture-import' cannot be started");
    return kFailureStatus;
  }
  return status;
}

}  // namespace vh::cli
