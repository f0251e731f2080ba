#include "shell/ui/StartUpSequence.h"

#include <QApplication>
#include <exception>
#include <memory>
#include <string>

#include "base/DataFolderLock.h"
#include "base/ui/QtUserInterface.h"
#include "game/GameDirectory.h"
#include "shell/Session.h"
#include "shell/StartUpSteps.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"
#include "techtree/DefaultTechTree.h"

namespace vh::ui {
namespace {

// Everything between showing the splash and holding it: the first run, the game
// directory, the data pieces, the palette, the race pictures and the slots.
std::unique_ptr<MainWindow> PrepareMainWindow(Session& session) {
  if (!IsInstalled(session)) RunFirstRun(session, AskGameDirectory(session));
  ReadGameSettings(session);
  PrepareGameDirectory(session);
  MakeDataPieces(session);
  LoadGamePalette(session);
  EnsureRacePictures(session);
  session.ws.ui.Status(std::string(kReadingRaceFilesStatus));
  auto window = std::make_unique<MainWindow>(session);
  window->LoadAllRaces();
  RepairInterruptedExport(session);
  return window;
}

}  // namespace

std::unique_ptr<MainWindow> RunStartUp(Session& session) {
  auto& ui = session.ws.ui;
  try {
    auto writing = std::make_unique<DataFolderLock>(session.ws.dataDir);  // until the slots are read
    session.defaultTree = LoadDefaultTechTree(session.ws);
    InstallHelpKey();  // also for the questions of the start-up
    SplashWindow splash;
    splash.show();
    QApplication::processEvents();  // on screen before the busy steps begin
    splash.repaint();
    std::unique_ptr<MainWindow> window;
    {
      StatusRoute route(ui, splash.StatusLabel(), &splash, nullptr);
      window = PrepareMainWindow(session);
      writing.reset();
      splash.HoldUntilTimer();
    }
    SetDialogParent(ui, window.get());
    window->show();
    splash.close();
    return window;
  } catch (const ProgramEnd&) {
    return nullptr;
  } catch (const std::exception& e) {
    ui.Hourglass(false);
    ui.Warn("Start Up", std::string("Varnex Holl cannot start: ") + e.what());
    return nullptr;
  }
}

}  // namespace vh::ui
