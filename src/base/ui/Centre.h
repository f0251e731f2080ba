// Every window centres itself when it loads: a window with no parent window on
// the screen, a dialog over the window it belongs to.
#pragma once

#include <QShowEvent>

class QWidget;

namespace vh::ui {

// Left = half the screen width minus half the window width; top likewise.
void CentreOnScreen(QWidget* window);

// Over the window of its parent when that is showing, else on the screen; over a
// frameless parent (the splash, itself centred on the screen), on its screen.
void CentreOnParent(QWidget* window);

// A Qt dialog (a message box, a file dialog) that centres itself as it shows, at
// its final size: left alone, Qt places it itself, and a window manager may put
// a dialog that has no parent in a corner of the screen.
template <typename Dialog>
class Centred : public Dialog {
 public:
  using Dialog::Dialog;

 protected:
  void showEvent(QShowEvent* event) override {
    Dialog::showEvent(event);
    CentreOnParent(this);
  }
};

}  // namespace vh::ui
