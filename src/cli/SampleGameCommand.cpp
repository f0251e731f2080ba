#include <memory>
#include <stdexcept>
#include <string>

#include "base/PathText.h"
#include "cli/Commands.h"
#include "game/SampleGame.h"

namespace vh::cli {

int WriteSampleGameDirectory(CliContext&, const SampleGameOptions& options) {
  WriteSampleGame(PathFromUtf8(options.dir));
  if (!options.palette.empty()) WriteSamplePaletteFile(PathFromUtf8(options.palette));
  return kSuccessStatus;
}

}  // namespace vh::cli
