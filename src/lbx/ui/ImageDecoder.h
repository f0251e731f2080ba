// Pictures of any kind Qt reads (PNG, JPEG, GIF, BMP of any depth), decoded to
// plain RGB pixels for the core's picture import.
#pragma once

#include <filesystem>

#include "lbx/ImageImport.h"

namespace vh::ui {

// Throws FileError naming the file when it cannot be read as a picture: not an
// ordinary file, damaged or cut short (a reader's warning, a bitmap whose rows end
// past the file, a GIF that ends inside its first picture), or larger than kMaxImportPixels. No pixel of the result
// comes from anywhere but the file.
RgbImage DecodeImageFile(const std::filesystem::path& path);

}  // namespace vh::ui
