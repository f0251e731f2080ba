// The fonts the windows are drawn in. The classic Windows faces map to the
// platform's sans-serif at the same point size and weight.
#pragma once

#include <QFont>

namespace vh::ui {

// "MS Sans Serif" at the given size.
QFont SansFont(double points, bool bold = false);
// "Arial" at the given size.
QFont ArialFont(double points, bool bold = false);

}  // namespace vh::ui
