#include <memory>
#include <stdexcept>
#include <string>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "game/SampleGame.h"

namespace vh::cli {

void AddSampleGameCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("sample-game", "Write a synthetic game directory for trying the program out");
  struct Options {
    std::string dir;
    std::string palette;
  };
  auto options = std::make_shared<Options>();
  command->add_option("DIR", options->dir, "Directory to write; it must hold none of the game's files")->required();
  command->add_option("--palette", options->palette, "Also write the sample's palette file (lbPal.rgb) here")
      ->type_name("FILE");
  command->callback([&context, options] {
    try {
      WriteSampleGame(PathFromUtf8(options->dir));
      if (!options->palette.empty()) WriteSamplePaletteFile(PathFromUtf8(options->palette));
    } catch (const std::runtime_error& error) {
      context.ui.Warn("Sample Game", error.what());
    }
  });
}

}  // namespace vh::cli
