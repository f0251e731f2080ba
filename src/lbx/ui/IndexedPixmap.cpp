/*
 * Turns an indexed picture into an 8-bit Qt image, keeping the indexes and attaching the palette.
 */
#include "lbx/ui/IndexedPixmap.h"

#include <cstring>

namespace vh::ui {

QImage ToQImage(const IndexedImage& image, const GamePalette& colours) {
  QImage out(image.width, image.height, QImage::Format_Indexed8);
  QList<QRgb> table;
  table.reserve(static_cast<qsizetype>(colours.size()));
  for (const auto& colour : colours) table.push_back(qRgb(colour.red, colour.green, colour.blue));
  out.setColorTable(table);
  // Qt pads scan lines to four bytes (width 5 takes 8), so rows are copied singly.
  for (int y = 0; y < image.height; ++y) {
    const auto row = image.Row(y);
    std::memcpy(out.scanLine(y), row.data(), row.size());
  }
  return out;
}

}  // namespace vh::ui
