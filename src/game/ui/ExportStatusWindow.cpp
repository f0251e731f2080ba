/*
 * Builds a small fixed-size dialog around one bold label and, for the life of a scope, lends that
 * label to the user interface for its status lines.
 */
#include "game/ui/ExportStatusWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "base/ui/Centre.h"
#include "base/ui/Fonts.h"

namespace vh::ui {

ExportStatusWindow::ExportStatusWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      statusLabel_(new QLabel("StarFleet (9/13)")) {
  setObjectName("StatusFrm");
  setWindowTitle("Export Status");
  statusLabel_->setObjectName("StatusLabel");
  statusLabel_->setFont(SansFont(12, true));
  statusLabel_->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(statusLabel_);
  // Room for the longest line: a 20-character race name and " (13/13)".
  const QFontMetrics metrics(statusLabel_->font());
  setFixedSize(metrics.horizontalAdvance(QString(20, 'W') + " (13/13)") + 48, metrics.height() * 2 + 24);
  CentreOnParent(this);
}

// window_ is declared before route_, so the label exists when the route is made and is destroyed
// after it.
ExportStatus::ExportStatus(QWidget* parent, UserInterface& ui)
    : ui_(ui), window_(parent), route_(ui, window_.StatusLabel(), parent, parent) {
  GiveWayToMessages(ui_, &window_);
  window_.show();
  // Draws at once instead of queuing a paint event, so the text shows even while the caller keeps
  // the event loop waiting.
  window_.repaint();
}

ExportStatus::~ExportStatus() {
  GiveWayToMessages(ui_, nullptr);
  window_.close();
}

}  // namespace vh::ui
