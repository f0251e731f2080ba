// Pictures of any kind Qt reads (PNG, JPEG, GIF, BMP of any depth), decoded to
// plain RGB pixels for the core's picture import.
#pragma once

#include <filesystem>

#include "lbx/ImageImport.h"

namespace vh::ui {

// Throws FileError naming the file when it cannot be read as a picture.
RgbImage DecodeImageFile(const std::filesystem::path& path);

}  // namespace vh::ui
