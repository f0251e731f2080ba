#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>

#include "shell/ui/AppIcon.h"

namespace vh::ui {
namespace {

// The icon as the same kind of image, whatever form it was held in.
QImage Plain(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

TEST(AppIconTest, EverySizeIsTheIconDrawnAtThatSize) {
  const auto icon = AppIcon();
  for (const int size : kAppIconSizes) {
    SCOPED_TRACE(size);
    const auto image = Plain(icon.pixmap(size, size).toImage());
    ASSERT_EQ(image.size(), QSize(size, size));
    // The files hold the drawn icon; a PNG keeps straight, not premultiplied, colour.
    EXPECT_EQ(image, Plain(DrawAppIcon(size)));
  }
}

#ifdef VH_APP_ICONS_BUILT
// The start-up draws no icon that the build has already written: the window icon
// is the build's PNG files, held as resources.
TEST(AppIconTest, TheBuildsFilesAreTheWindowIcon) {
  const auto icon = AppIcon();
  for (const int size : kAppIconSizes) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(QFile::exists(AppIconFile(size)));
    EXPECT_EQ(Plain(icon.pixmap(size, size).toImage()), Plain(QImage(AppIconFile(size))));
  }
}
#endif

}  // namespace
}  // namespace vh::ui
