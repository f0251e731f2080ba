#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "game/SampleGame.h"

namespace vh::cli {

int WriteSampleGameDirectory(CliContext& context, const SampleGameOptions& options) {
  const auto dir = PathFromUtf8(options.dir);
  WriteSampleGame(dir);
  std::string files;
  for (const auto& file : SampleGameFiles()) files += (files.empty() ? "" : ", ") + file.name;
  context.out << "Wrote a sample game into " << Quoted(DirectoryText(dir)) << ": " << files << ".\n";
  if (!options.palette.empty()) {
    WriteSamplePaletteFile(PathFromUtf8(options.palette));
    context.out << "Wrote its palette into " << Quoted(options.palette) << ".\n";
  }
  // The sample is a game of its own, set up as a player's would be.
  context.out << "Next: vh init --game " << Quoted(DirectoryText(dir)) << "\n";
  return kSuccessStatus;
}

}  // namespace vh::cli
