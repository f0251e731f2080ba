// The program's icon, drawn by the program: a green planet with a ring on a
// patch of starry sky. The window icon comes from here, and so do the PNG files
// that the desktop entry installs.
#pragma once

#include <QIcon>
#include <QImage>

namespace vh::ui {

// The icon at size x size pixels.
QImage DrawAppIcon(int size);

// The icon at the sizes a desktop asks for.
QIcon AppIcon();

// The sizes installed as PNG files into the desktop's icon theme.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace vh::ui
