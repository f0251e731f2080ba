// varnex-holl: the desktop application. It works in the user's data directory (a
// portable copy's beside it), which it creates and makes its current directory,
// with the user's settings file.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "base/PathText.h"
#include "base/Platform.h"
#include "base/ProgramInfo.h"
#include "base/UserPaths.h"
#include "base/ui/Colours.h"
#include "base/ui/LockWaitWindow.h"
#include "base/ui/QtUserInterface.h"
#include "shell/Session.h"
#include "shell/ui/AppIcon.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/StartUpSequence.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Varnex Holl");
  QApplication::setDesktopFileName(vh::kAppId);
  QApplication::setWindowIcon(vh::ui::AppIcon());
  vh::ui::UseClassicColoursEverywhere();

  const auto folders = vh::UserFoldersFor(vh::OwnProgramDirectory());
  const auto& dataDir = folders.dataDir;
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (!error) std::filesystem::current_path(dataDir, error);
  if (error) {
    QMessageBox::warning(
        nullptr, "Start Up",
        vh::ui::ToQString("Varnex Holl cannot use its data folder " + vh::Quoted(dataDir) + ": " + error.message()));
    return 1;
  }

  std::unique_ptr<vh::ui::SingleInstance> instance;
  try {
    instance = vh::ui::SingleInstance::TakeOrCall(dataDir);
  } catch (const std::exception& e) {
    QMessageBox::warning(nullptr, "Start Up", vh::ui::ToQString(std::string("Varnex Holl cannot start: ") + e.what()));
    return 1;
  }
  if (!instance) return 0;  // the Varnex Holl running over this data folder comes to the front

  vh::ui::QtUserInterface ui;
  vh::Session session(ui, dataDir, folders.settingsFile);
  session.ws.lockWait = vh::ui::DesktopLockWait();
  const auto window = vh::ui::RunStartUp(session);
  if (!window) return 0;
  instance->SetWindow(window.get());
  return QApplication::exec();
}
