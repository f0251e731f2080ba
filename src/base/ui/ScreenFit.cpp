#include "base/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace vh::ui {
namespace {

// What a window manager's frame usually adds: a title bar and thin borders.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

QRect AvailableArea(const QWidget* window) {
  const auto* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  return screen->availableGeometry();
}

// The room a window of the area has inside its frame.
QSize RoomIn(const QRect& available) { return {available.width() - kFrameWidth, available.height() - kFrameHeight}; }

// Centred with its frame, so that the title bar is never above the screen.
void CentreInArea(QWidget* window, const QRect& available, QSize size) {
  window->move(available.left() + std::max(0, (available.width() - size.width() - kFrameWidth) / 2),
               available.top() + std::max(0, (available.height() - size.height() - kFrameHeight) / 2));
}

// A scroll area that asks for its whole content, not Qt's 36 by 24 lines: a
// window that holds commands beside it then asks for the room they all take.
class WholeContentArea : public QScrollArea {
 public:
  QSize sizeHint() const override {
    if (widget() == nullptr) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
  }
};

}  // namespace

QScrollArea* ScrollingContent(QWidget* content) {
  auto* area = new WholeContentArea;
  area->setObjectName("ScrollingContent");
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(content);
  area->setBackgroundRole(QPalette::Window);
  content->setAutoFillBackground(false);
  return area;
}

void FitOnScreen(QWidget* window, QScrollArea* area) {
  window->ensurePolished();
  const QRect available = AvailableArea(window);
  const QSize room = RoomIn(available);
  // The whole content with the window's own margins and any other rows (a menu bar).
  const QSize content = area->widget()->sizeHint();
  const QSize around = window->sizeHint() - area->sizeHint();
  const QSize whole(content.width() + std::max(0, around.width()), content.height() + std::max(0, around.height()));
  // Where one side is cut, the other makes room for the scroll bar across it.
  const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  QSize size = whole.boundedTo(room);
  if (whole.height() > room.height()) size.setWidth(std::min(whole.width() + bar, room.width()));
  if (whole.width() > room.width()) size.setHeight(std::min(whole.height() + bar, room.height()));
  if (size == whole) {
    // Whole on the screen, it keeps its size: a resizable window gets a window
    // manager's resize handle, a sliver along its bottom, and room it has nothing for.
    window->setFixedSize(size);
  } else {
    window->setMinimumSize(QSize(std::min(size.width(), 200), std::min(size.height(), 150)));
    window->setMaximumSize(whole + QSize(bar, bar));
  }
  window->resize(size);
  CentreInArea(window, available, size);
}

void OpenWithinScreen(QWidget* window, QSize wanted) {
  window->ensurePolished();
  const QRect available = AvailableArea(window);
  const QSize size = wanted.boundedTo(RoomIn(available)).expandedTo(window->minimumSizeHint());
  window->resize(size);
  CentreInArea(window, available, size);
}

}  // namespace vh::ui
