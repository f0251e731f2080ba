// The splash window shown while the program starts, and (with its status line
// hidden and its OK button shown) the About box.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <chrono>

class QLabel;
class QPushButton;
class QTimer;

namespace vh::ui {

// How long the splash stays after the start-up's last step.
inline constexpr std::chrono::milliseconds kSplashHold{2000};

class SplashWindow : public QDialog {
  Q_OBJECT

 public:
  // hold: how long HoldUntilTimer holds the splash.
  explicit SplashWindow(QWidget* parent = nullptr, std::chrono::milliseconds hold = kSplashHold);

  QLabel* StatusLabel() const { return statusLabel_; }

  // Starts the hold and processes events until its timer has fired. The
  // start-up probe of a benchmark build runs first (shell/ui/StartUpBenchmarkHook.h).
  void HoldUntilTimer();
  bool splashDone() const { return splashDone_; }

  // The About box: no status line, an OK button, modal until OK.
  void ShowAsAbout();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap background_;
  QLabel* statusLabel_;
  QLabel* verLabel_;
  QPushButton* okCmd_;
  QTimer* startupTimer_;
  bool splashDone_ = false;
};

// The version line: "Version " and the program's version, "Version 0.952".
QString VersionCaption();

// The splash's background, drawn by the program: a starfield with a planet, 500 x 375.
QPixmap DrawSplashBackground();

}  // namespace vh::ui
