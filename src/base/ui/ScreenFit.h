// Windows larger than a small screen: a laptop at 150% scaling gives a window
// 853x480 points of a 1280x720 screen, and a window taller than the screen has
// its bottom rows under the taskbar or its title bar above the screen, where it
// cannot be moved. Such a window holds its content in a scroll area and opens at
// the size of its content or of the screen, whichever is smaller, and the player
// may resize it up to its content's size; a window shown whole has a fixed size.
#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

namespace vh::ui {

// A scroll area without a frame holding content, which it shows whole when there is room.
QScrollArea* ScrollingContent(QWidget* content);

// Sizes the window to its content, the scroll area's widget, within the available area
// of its screen (less the room a window manager's frame takes), and centres it on the
// screen, frame and all. A window whose content is whole keeps that size; one cut
// by the screen may be resized up to its content's size.
void FitOnScreen(QWidget* window, QScrollArea* area);

// For a window whose lists scroll by themselves: opens it at the size wanted, or
// as much of it as the available area of its screen holds (less the room a
// frame takes) but never below what its controls need, centred on the screen,
// frame and all.
void OpenWithinScreen(QWidget* window, QSize wanted);

}  // namespace vh::ui
