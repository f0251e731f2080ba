#include "shell/ui/SingleInstance.h"

#include <QApplication>
#include <QWidget>
#include <system_error>

#include "base/AtomicWrite.h"
#include "base/PathText.h"
#include "base/ui/QtUserInterface.h"

namespace vh::ui {

std::unique_ptr<SingleInstance> SingleInstance::TakeOrCall(const std::filesystem::path& dataDir) {
  auto lock = FileLock::TryTake(dataDir / kInstanceLockName);
  if (lock) return std::unique_ptr<SingleInstance>(new SingleInstance(dataDir, std::move(*lock)));
  // The call is the file's being there; its bytes say nothing.
  WriteFileAtomic(dataDir / kInstanceCallName, Bytes{});
  return nullptr;
}

SingleInstance::SingleInstance(const std::filesystem::path& dataDir, FileLock lock)
    : dataDir_(dataDir), lock_(std::move(lock)) {
  std::error_code ec;
  std::filesystem::remove(dataDir_ / kInstanceCallName, ec);  // a call older than this run
  watcher_.addPath(ToQString(PathToUtf8(dataDir_)));
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SingleInstance::Answer);
}

void SingleInstance::Answer() {
  std::error_code ec;
  if (!std::filesystem::remove(dataDir_ / kInstanceCallName, ec)) return;
  // A dialog that waits for the player stays the one to answer.
  if (auto* modal = QApplication::activeModalWidget()) {
    BringToFront(modal);
  } else if (window_) {
    BringToFront(window_);
  }
  emit Called();
}

void BringToFront(QWidget* window) {
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace vh::ui
