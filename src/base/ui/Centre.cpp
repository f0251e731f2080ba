#include "base/ui/Centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vh::ui {

void CentreOnScreen(QWidget* window) {
  const auto* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const auto area = screen->geometry();
  const auto size = window->frameGeometry().size();
  window->move(area.x() + area.width() / 2 - size.width() / 2, area.y() + area.height() / 2 - size.height() / 2);
}

}  // namespace vh::ui
