// The export status window "Export Status": one centred line saying which step
// of the export is running ("Exporting Names...", "Alkari (1/13)"). It never
// takes input; the export's status lines reach its label through the user
// interface while an ExportStatus is alive, and it closes while a message box
// is up (a backup that cannot be made), so that the box stands alone. The
// export's outcome is shown once it has gone.
#pragma once

#include <QDialog>

class QLabel;

#include "base/ui/QtUserInterface.h"

namespace vh::ui {

class ExportStatusWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ExportStatusWindow(QWidget* parent = nullptr);

  QLabel* StatusLabel() const { return statusLabel_; }

 private:
  QLabel* statusLabel_;
};

// The status window for the life of a scope: shown at once and made the target of
// the user interface's status lines; closed and detached on every way out.
class ExportStatus {
 public:
  ExportStatus(QWidget* parent, UserInterface& ui);
  ~ExportStatus();
  ExportStatus(const ExportStatus&) = delete;
  ExportStatus& operator=(const ExportStatus&) = delete;

 private:
  UserInterface& ui_;
  ExportStatusWindow window_;
  StatusRoute route_;
};

}  // namespace vh::ui
