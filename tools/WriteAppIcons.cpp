// Writes the program's icon as PNG files into an icon theme folder:
// DIR/hicolor/<n>x<n>/apps/<desktop id>.png for each installed size, and all
// sizes in one Windows icon file, DIR/varnex-holl.ico (the program's and the
// installer's icon on Windows). Used by the build, so that the installed icons
// are the ones the program draws.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QtEndian>
#include <cstdio>

#include "base/ProgramInfo.h"
#include "shell/ui/AppIcon.h"

namespace {

template <typename T>
void Append(QByteArray& bytes, T value) {
  const T little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An icon file whose images are PNG pictures, as Windows Vista and later read them:
// a 6-byte header, a 16-byte entry for each image, then the images.
bool WriteIcoFile(const QString& file) {
  QList<QByteArray> images;
  for (const int size : vh::ui::kAppIconSizes) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !vh::ui::DrawAppIcon(size).save(&buffer, "PNG")) return false;
    images.append(png);
  }
  QByteArray ico;
  Append<quint16>(ico, 0);
  Append<quint16>(ico, 1);  // an icon, not a cursor
  Append<quint16>(ico, static_cast<quint16>(images.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    const int size = vh::ui::kAppIconSizes[i];
    ico.append(static_cast<char>(size >= 256 ? 0 : size));  // 0 stands for 256
    ico.append(static_cast<char>(size >= 256 ? 0 : size));
    ico.append('\0');  // no colour table
    ico.append('\0');
    Append<quint16>(ico, 1);   // planes
    Append<quint16>(ico, 32);  // bits a pixel
    Append<quint32>(ico, static_cast<quint32>(images[i].size()));
    Append<quint32>(ico, offset);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const auto& image : images) ico.append(image);
  QFile out(file);
  return out.open(QIODevice::WriteOnly) && out.write(ico) == ico.size() && out.flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (const int size : vh::ui::kAppIconSizes) {
    const QString folder = QString("%1/hicolor/%2x%2/apps").arg(root).arg(size);
    const QString file = QString("%1/%2.png").arg(folder, vh::kAppId);
    if (!QDir().mkpath(folder) || !vh::ui::DrawAppIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  if (!WriteIcoFile(root + "/varnex-holl.ico")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(root + "/varnex-holl.ico"));
    return 1;
  }
  return 0;
}
