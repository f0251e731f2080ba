// vh-picture-import: the work of `vh picture import`, in a program of its own
// because it links Qt's image readers. It only parses its arguments and hands off.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <QString>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "cli/terminal/Arguments.h"
#include "cli/terminal/TerminalUserInterface.h"
#include "lbx/ImageImport.h"
#include "lbx/PictureFiles.h"
#include "lbx/ui/ImageDecoder.h"

namespace {

// Qt reads GIF and JPEG through plugins, which it looks for beside the program
// only once an application object exists; this program makes none. The Windows
// packages keep the plugins beside the programs, a Linux install in Qt's own folder.
void FindPluginsBesideProgram() {
  const auto folder = vh::OwnProgramDirectory();
  if (!folder.empty()) QCoreApplication::addLibraryPath(QString::fromStdU16String(folder.u16string()));
}

// True when the bitmap was written; a failure is told.
bool ImportPicture(vh::UserInterface& ui, const std::string& in, const std::string& out, bool large, bool fill,
                   bool dither, const std::string& palette) {
  const auto input = vh::PathFromUtf8(in);
  const auto output = vh::PathFromUtf8(out);
  vh::Palettes palettes;
  vh::RgbImage image;
  try {
    vh::CheckOutputFile(output, {input, vh::PathFromUtf8(palette)});
  } catch (const vh::FileError& error) {
    ui.Warn("Picture Importer", std::string("Error writing ") + error.what());
    return false;
  }
  try {
    palettes = vh::LoadPaletteFile(vh::PathFromUtf8(palette));
  } catch (const std::exception& error) {
    ui.Warn("Picture Importer", std::string("Error reading the palette file ") + error.what());
    return false;
  }
  try {
    image = vh::ui::DecodeImageFile(input);
  } catch (const vh::FileError& error) {
    ui.Warn("Picture Importer", std::string("Error importing ") + error.what());
    return false;
  }
  try {
    vh::WriteFileAtomic(output,
                        vh::ImportedPictureBitmap(image, large ? vh::kLargeRacePicture : vh::kSmallRacePicture,
                                                  fill ? vh::FitMode::Fill : vh::FitMode::Fit, palettes.game, dither));
  } catch (const vh::FileError& error) {
    ui.Warn("Picture Importer", std::string("Error writing ") + error.what());
    return false;
  } catch (const std::exception& error) {
    ui.Warn("Picture Importer", "Error importing " + vh::Quoted(in) + ": " + error.what());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vh::UseUtf8Console();
  vh::cli::Utf8Arguments arguments(argc, argv);
  CLI::App app{"vh-picture-import: any picture as a race picture in the game's colours (run by vh picture import)"};
  std::string in, out, palette;
  bool large = false, fill = false, dither = false;
  app.add_option("IMAGE", in)->required();
  app.add_option("OUT", out)->required();
  app.add_flag("--small", [](std::int64_t) {});
  app.add_flag("--large", large);
  app.add_flag("--fill", fill);
  app.add_flag("--dither", dither);
  app.add_option("--palette", palette)->required();
  CLI11_PARSE(app, arguments.argc(), arguments.argv());

  vh::cli::TerminalUserInterface ui(std::cerr);
  FindPluginsBesideProgram();
  return ImportPicture(ui, in, out, large, fill, dither, palette) ? 0 : 1;
}
