// The program's icon, drawn by the program: a green planet with a ring on a
// patch of starry sky. The window icon comes from here, and so do the PNG files
// that the desktop entry installs.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace vh::ui {

// The icon at size x size pixels.
QImage DrawAppIcon(int size);

// The icon at the sizes a desktop asks for: the PNG files the build drew
// (AppIconFile), where the program holds them as resources, else drawn now.
QIcon AppIcon();

// The resource of the build's PNG file of the icon at size x size pixels.
QString AppIconFile(int size);

// The sizes installed as PNG files into the desktop's icon theme.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace vh::ui
