#include "base/ui/LockWaitWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "base/ui/Centre.h"
#include "base/ui/Colours.h"
#include "base/ui/Controls.h"
#include "base/ui/QtUserInterface.h"

namespace vh::ui {

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without a close button.
LockWaitWindow::LockWaitWindow(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("LockWaitFrm");
  setWindowTitle("Varnex Holl");
  setWindowModality(Qt::ApplicationModal);
  UseClassicColours(this);
  auto* label = new QLabel(text);
  label->setObjectName("WaitLabel");
  label->setWordWrap(true);
  label->setMinimumWidth(320);
  auto* cancel = MakeButton("Cancel", "CancelCmd");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(buttons);
  adjustSize();
  CentreOnScreen(this);
}

LockWait DesktopLockWait(std::chrono::milliseconds limit) {
  // The window lives from the first refusal to the end of the wait; the waits
  // of a run share it, one after the other.
  struct Shown {
    QPointer<LockWaitWindow> window;
    bool cancelled = false;
  };
  auto shown = std::make_shared<Shown>();
  LockWait wait;
  wait.limit = limit;
  wait.waiting = [shown](const std::string& text) {
    shown->cancelled = false;                          // a Cancel belongs to the wait it was pressed in
    QApplication::setOverrideCursor(Qt::ArrowCursor);  // the player may press Cancel
    shown->window = new LockWaitWindow(ToQString(text));
    shown->window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(shown->window.data(), &QDialog::rejected, [shown] { shown->cancelled = true; });
    shown->window->show();
  };
  wait.pause = [shown](std::chrono::milliseconds time) {
    if (shown->cancelled || !shown->window) return false;
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    QObject::connect(shown->window.data(), &QDialog::rejected, &loop, &QEventLoop::quit);
    loop.exec();
    return !shown->cancelled;
  };
  wait.waited = [shown] {
    // Hidden, not closed: a dialog's close rejects it, as Cancel does.
    if (shown->window) {
      shown->window->hide();
      shown->window->deleteLater();
    }
    QApplication::restoreOverrideCursor();
  };
  return wait;
}

}  // namespace vh::ui
