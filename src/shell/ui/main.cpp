// varnex-holl: the desktop application. It works in the user's data directory (a
// portable copy's beside it), which it creates and makes its current directory,
// with the user's settings file.
#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "base/Files.h"
#include "base/Platform.h"
#include "base/ProgramInfo.h"
#include "base/UserPaths.h"
#include "base/ui/QtUserInterface.h"
#include "shell/Session.h"
#include "shell/ui/AppIcon.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/StartUpSequence.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Varnex Holl");
  QApplication::setDesktopFileName(vh::kAppId);
  QApplication::setWindowIcon(vh::ui::AppIcon());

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

  vh::ui::QtUserInterface ui;
  vh::Session session(ui, dataDir, folders.settingsFile);
  const auto window = vh::ui::RunStartUp(session);
  if (!window) return 0;
  return QApplication::exec();
}
