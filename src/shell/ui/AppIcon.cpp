#include "shell/ui/AppIcon.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QSize>

#include "base/ProgramInfo.h"

namespace vh::ui {
namespace {

// A few fixed stars, in units of the icon's size.
constexpr QPointF kStars[] = {{0.18, 0.20}, {0.80, 0.16}, {0.86, 0.72}, {0.14, 0.78}, {0.30, 0.10}, {0.66, 0.88}};

}  // namespace

QImage DrawAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size, size);  // draw in units of the icon's size

  QLinearGradient sky(0, 0, 0, 1);
  sky.setColorAt(0, QColor(8, 12, 40));
  sky.setColorAt(1, QColor(24, 10, 60));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sky);
  painter.drawRoundedRect(QRectF(0.02, 0.02, 0.96, 0.96), 0.18, 0.18);

  painter.setBrush(QColor(230, 236, 255));
  const double star = size >= 32 ? 0.018 : 0.03;
  for (const auto& point : kStars) painter.drawEllipse(point, star, star);

  const QPointF centre(0.5, 0.52);
  const double radius = 0.27;
  // The far half of the ring, behind the planet.
  QPen ring(QColor(0, 192, 0), 0.045);
  ring.setCapStyle(Qt::RoundCap);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(ring);
  painter.save();
  painter.translate(centre);
  painter.rotate(-18);
  const QRectF orbit(-0.42, -0.12, 0.84, 0.24);
  painter.drawArc(orbit, 0, 180 * 16);
  painter.restore();

  QRadialGradient planet(centre + QPointF(-0.09, -0.1), radius * 1.2);
  planet.setColorAt(0, QColor(150, 230, 160));
  planet.setColorAt(0.6, QColor(20, 128, 60));
  planet.setColorAt(1, QColor(0, 40, 20));
  painter.setPen(Qt::NoPen);
  painter.setBrush(planet);
  painter.drawEllipse(centre, radius, radius);

  // The near half, in front.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(ring);
  painter.translate(centre);
  painter.rotate(-18);
  painter.drawArc(orbit, 180 * 16, 180 * 16);
  return image;
}

QString AppIconFile(int size) {
  return QString(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(QString::fromUtf8(kAppId));
}

QIcon AppIcon() {
  QIcon icon;
  for (const int size : kAppIconSizes) {
    // The file is read only when a window asks for that size.
    if (const auto file = AppIconFile(size); QFile::exists(file)) {
      icon.addFile(file, QSize(size, size));
    } else {
      icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    }
  }
  return icon;
}

}  // namespace vh::ui
