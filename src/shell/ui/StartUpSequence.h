// The program's start: the default tree, the splash, the first-run set-up, the
// game directory's preparation, the palette and race pictures, the thirteen
// slots in the main window, the splash's two-second hold, then the main window.
#pragma once

#include <chrono>
#include <memory>

#include "shell/ui/SplashWindow.h"

namespace vh {
struct Session;
}

namespace vh::ui {

class MainWindow;

// Runs every step in order with its status line on the splash. Returns the main
// window, shown, with the splash gone; none when the program is to end: the user
// cancelled the game directory prompt, or a failure that no step handles was
// reported (title "Start Up", naming the error). The splash stays at least
// splashHold after the last race file is read.
std::unique_ptr<MainWindow> RunStartUp(Session& session, std::chrono::milliseconds splashHold = kSplashHold);

}  // namespace vh::ui
