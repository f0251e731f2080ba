// Every window centres itself on the screen when it loads.
#pragma once

class QWidget;

namespace vh::ui {

// Left = half the screen width minus half the window width; top likewise.
void CentreOnScreen(QWidget* window);

}  // namespace vh::ui
