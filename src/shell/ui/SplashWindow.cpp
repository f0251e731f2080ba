/*
 * Builds one fixed-size dialog with two uses: the splash, with its status line visible, and the
 * About box, which swaps that line for an OK button. The constructor lays out the children and
 * prepares the hold timer without starting it. HoldUntilTimer starts the timer and processes
 * events until the timer's slot sets splashDone_. The background is drawn once into a pixmap,
 * which each paint copies beneath the labels.
 */
#include "shell/ui/SplashWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

#include "base/ProgramInfo.h"
#include "base/ui/Centre.h"
#include "base/ui/Fonts.h"
#include "shell/ui/StartUpBenchmarkHook.h"

namespace vh::ui {
namespace {

// The dialog, its background pixmap and the children placed from the right and bottom edges share
// this size. The pixmap is painted unscaled, so it must match the dialog.
constexpr int kWidth = 500;
constexpr int kHeight = 375;
const QColor kDarkGreen(0, 128, 0);
const QColor kGreen(0, 192, 0);

QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_TranslucentBackground);
  // With an opaque background the label would cover the sky painted behind it.
  label->setStyleSheet(QString("color: %1; background: transparent;").arg(colour.name()));
  return label;
}

}  // namespace

QString VersionCaption() { return QString("Version ") + kProgramVersion; }

QPixmap DrawSplashBackground() {
  QPixmap pixmap(kWidth, kHeight);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(2, 4, 20));
  sky.setColorAt(1, QColor(10, 6, 40));
  // A new pixmap's pixels are undefined, so the sky has to fill it before the stars go on.
  painter.fillRect(pixmap.rect(), sky);
  // The same sky every time: a fixed seed.
  QRandomGenerator random(952);
  for (int i = 0; i < 400; ++i) {
    // Red and green come out at 120 to 255 and blue at 196 to 255, so dim stars look bluish and
    // bright ones nearly white.
    const int shade = 120 + random.bounded(136);
    painter.setPen(QColor(shade, shade, 255 - random.bounded(60)));
    painter.drawPoint(random.bounded(kWidth), random.bounded(kHeight));
  }
  // The focal point lies up and left of the centre, which puts the highlight there. The gradient's
  // radius of 110 exceeds the disc's 100, so the rim stays short of the darkest stop.
  QRadialGradient planet(QPointF(390, 120), 110, QPointF(350, 80));
  planet.setColorAt(0, QColor(120, 200, 140));
  planet.setColorAt(0.7, QColor(20, 90, 60));
  planet.setColorAt(1, QColor(0, 20, 10));
  painter.setPen(Qt::NoPen);
  painter.setBrush(planet);
  painter.drawEllipse(QPointF(390, 120), 100, 100);
  return pixmap;
}

SplashWindow::SplashWindow(QWidget* parent, std::chrono::milliseconds hold)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), background_(DrawSplashBackground()) {
  setObjectName("VHStartup");
  setWindowTitle("Master of Orion II Varnex Holl");
  setFixedSize(kWidth, kHeight);

  auto* varnex = MakeLabel(this, "Varnex", ArialFont(48, true), kDarkGreen);
  varnex->setObjectName("TitleLabel_0");
  varnex->setGeometry(0, 40, 270, 90);
  auto* holl = MakeLabel(this, "Holl", ArialFont(48, true), kDarkGreen);
  holl->setObjectName("TitleLabel_1");
  holl->setGeometry(0, 130, 270, 90);

  verLabel_ = MakeLabel(this, "Version 0.90", SansFont(9.75), kGreen);
  verLabel_->setObjectName("VerLabel");
  verLabel_->setGeometry(0, 225, 270, 24);

  statusLabel_ = new QLabel("Initialising...", this);
  statusLabel_->setObjectName("StatusLabel");
  statusLabel_->setFont(SansFont(9.75, true));
  statusLabel_->setAlignment(Qt::AlignCenter);
  statusLabel_->setAutoFillBackground(true);
  statusLabel_->setStyleSheet(QString("color: black; background: %1;").arg(kDarkGreen.name()));
  statusLabel_->setGeometry(0, kHeight - 26, 330, 26);

  okCmd_ = new QPushButton("OK", this);
  okCmd_->setObjectName("OKCmd");
  okCmd_->setGeometry(kWidth - 100, kHeight - 80, 88, 30);
  okCmd_->setVisible(false);
  connect(okCmd_, &QPushButton::clicked, this, &QDialog::accept);

  auto* notice =
      new QLabel("A race designer for Master of Orion II. Free software under the GNU GPL v3 or later.", this);
  notice->setObjectName("Label1");
  notice->setFont(SansFont(7));
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignRight | Qt::AlignTop);
  notice->setStyleSheet(QString("color: %1; background: transparent;").arg(kGreen.name()));
  notice->setGeometry(kWidth - 170, kHeight - 46, 160, 40);

  // Not started here: the hold counts from HoldUntilTimer, so time spent on the start-up steps
  // does not shorten it.
  startupTimer_ = new QTimer(this);
  startupTimer_->setObjectName("StartupTimer");
  startupTimer_->setInterval(hold);
  startupTimer_->setTimerType(Qt::PreciseTimer);  // the hold is at least the full time
  connect(startupTimer_, &QTimer::timeout, this, [this] { splashDone_ = true; });

  verLabel_->setText(VersionCaption());
  CentreOnParent(this);
}

// Holds once per window: splashDone_ is never reset, so a second call would not wait.
void SplashWindow::HoldUntilTimer() {
  RunStartUpBenchmarkHook();
  startupTimer_->start();
  while (!splashDone_) QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
}

void SplashWindow::ShowAsAbout() {
  statusLabel_->setVisible(false);
  okCmd_->setVisible(true);
  okCmd_->setDefault(true);
  // Drops one override cursor, so that a busy cursor does not stay over the modal dialog.
  QApplication::restoreOverrideCursor();
  exec();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, background_);
}

}  // namespace vh::ui
