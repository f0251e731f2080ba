// Paletted images of the core as Qt images.
#pragma once

#include <QImage>

#include "lbx/IndexedImage.h"
#include "lbx/Palette.h"

namespace vh::ui {

// The image with its colours from the palette (bitmap colour-table entries).
QImage ToQImage(const IndexedImage& image, const GamePalette& colours);

}  // namespace vh::ui
