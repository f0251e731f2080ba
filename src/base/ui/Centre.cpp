#include "base/ui/Centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vh::ui {
namespace {

void CentreOn(QWidget* window, const QRect& area) {
  const auto size = window->frameGeometry().size();
  window->move(area.x() + area.width() / 2 - size.width() / 2, area.y() + area.height() / 2 - size.height() / 2);
}

}  // namespace

void CentreOnScreen(QWidget* window) {
  const auto* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  CentreOn(window, screen->geometry());
}

void CentreOnParent(QWidget* window) {
  const auto* parent = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
  if (parent == nullptr || !parent->isVisible()) {
    CentreOnScreen(window);
    return;
  }
  // A frameless window (the splash) lies centred on its screen, where it was put
  // and cannot be moved from; what a window manager that has not placed it yet
  // reports of its place is not where it will be.
  if (parent->windowFlags().testFlag(Qt::FramelessWindowHint)) {
    const auto* screen = parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) CentreOn(window, screen->geometry());
    return;
  }
  CentreOn(window, parent->frameGeometry());
}

}  // namespace vh::ui
