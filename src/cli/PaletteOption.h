// The --palette option of the picture commands: the palette file named, or
// "lbPal.rgb" of the data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Files.h"
#include "cli/Commands.h"
#include "lbx/PictureFiles.h"

namespace vh::cli {

inline void AddPaletteOption(CLI::App& command, std::string& palette) {
  command.add_option("--palette", palette, "Palette file (default: lbPal.rgb of the data directory)")
      ->type_name("FILE");
}

inline std::filesystem::path PalettePath(const CliContext& context, const std::string& palette) {
  return palette.empty() ? context.dataDir / kPaletteFileName : PathFromUtf8(palette);
}

// The palettes, or none after a warning.
inline std::optional<Palettes> LoadPaletteFor(CliContext& context, const std::string& palette) {
  try {
    return LoadPaletteFile(PalettePath(context, palette));
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Load Palette", std::string("Error reading the palette: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace vh::cli
