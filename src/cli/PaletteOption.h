// The palette of the picture commands (their --palette option): the palette file
// named, or "lbPal.rgb" of the data directory.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/PathText.h"
#include "cli/Commands.h"
#include "lbx/PictureFiles.h"

namespace vh::cli {

inline std::filesystem::path PalettePath(const CliContext& context, const std::string& palette) {
  return palette.empty() ? context.dataDir / kPaletteFileName : PathFromUtf8(palette);
}

// True when the output is none of the command's inputs, the palette included;
// otherwise a warning under the command's title, and nothing is read or written.
inline bool OutputIsNoInput(CliContext& context, const std::string& title, const std::filesystem::path& output,
                            std::initializer_list<std::filesystem::path> inputs) {
  try {
    CheckOutputFile(output, inputs);
    return true;
  } catch (const FileError& error) {
    context.ui.Warn(title, std::string("Error writing ") + error.what());
    return false;
  }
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
