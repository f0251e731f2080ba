// One desktop application per data folder. The first start holds the lock of
// "varnex-holl.instance" in the folder for as long as it runs; a later start
// over the same folder leaves a call there ("varnex-holl.call") and ends, and
// the first, which watches the folder, brings its main window to the front. A
// start that ends however it ends lets go of the lock with its process.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <memory>

#include "base/Platform.h"

class QWidget;

namespace vh::ui {

inline constexpr const char* kInstanceLockName = "varnex-holl.instance";
inline constexpr const char* kInstanceCallName = "varnex-holl.call";

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // The first instance over the folder; none when another runs there already,
  // which has then been called to the front.
  static std::unique_ptr<SingleInstance> TakeOrCall(const std::filesystem::path& dataDir);

  // The window a call brings to the front.
  void SetWindow(QWidget* window) { window_ = window; }

 signals:
  void Called();

 private:
  SingleInstance(const std::filesystem::path& dataDir, FileLock lock);
  void Answer();

  std::filesystem::path dataDir_;
  FileLock lock_;
  QFileSystemWatcher watcher_;
  QPointer<QWidget> window_;
};

// Raises the window: shown, not minimised, on top and active.
void BringToFront(QWidget* window);

}  // namespace vh::ui
