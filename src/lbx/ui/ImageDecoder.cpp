#include "lbx/ui/ImageDecoder.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include "base/Files.h"

namespace vh::ui {

RgbImage DecodeImageFile(const std::filesystem::path& path) {
  QImageReader reader(QString::fromStdString(PathToUtf8(path)));
  reader.setAutoTransform(true);
  const QImage decoded = reader.read();
  if (decoded.isNull()) throw FileError(path, "cannot be read as a picture: " + reader.errorString().toStdString());
  // Transparent parts are shown over the game's black.
  QImage opaque(decoded.size(), QImage::Format_RGB888);
  opaque.fill(Qt::black);
  {
    QPainter painter(&opaque);
    painter.drawImage(0, 0, decoded);
  }
  RgbImage image(opaque.width(), opaque.height());
  for (int y = 0; y < opaque.height(); ++y) {
    const auto* line = opaque.constScanLine(y);
    std::copy_n(line, 3 * static_cast<std::size_t>(opaque.width()), image.at(0, y));
  }
  return image;
}

}  // namespace vh::ui
