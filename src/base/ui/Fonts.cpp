/*
 * Makes both fonts through one helper, so that they differ only in family.
 */
#include "base/ui/Fonts.h"

#include <QFontDatabase>

namespace vh::ui {
namespace {

QFont Font(const QString& family, double points, bool bold) {
  QFont font(family);
  // Guides Qt to a sans-serif substitute when the family is not installed.
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont SansFont(double points, bool bold) {
  return Font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), points, bold);
}

QFont ArialFont(double points, bool bold) { return Font("Arial", points, bold); }

}  // namespace vh::ui
