// How the desktop application waits for another run at work in the data folder:
// a window saying what it waits for, shown as soon as the lock is refused, whose
// Cancel button stops the wait. The pauses run the event loop, so every window
// keeps painting; the window is modal, so no other command starts meanwhile.
#pragma once

#include <QDialog>
#include <chrono>

#include "base/DataFolderLock.h"

class QLabel;

namespace vh::ui {

class LockWaitWindow : public QDialog {
  Q_OBJECT

 public:
  explicit LockWaitWindow(const QString& text, QWidget* parent = nullptr);
};

// The desktop's way of waiting, for at most limit.
LockWait DesktopLockWait(std::chrono::milliseconds limit = kLockWaitLimit);

}  // namespace vh::ui
