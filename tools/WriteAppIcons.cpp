// Writes the program's icon as PNG files into an icon theme folder:
// DIR/hicolor/<n>x<n>/apps/<desktop id>.png for each installed size.
// Used by the build, so that the installed icons are the ones the program draws.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "base/ProgramInfo.h"
#include "shell/ui/AppIcon.h"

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
  return 0;
}
