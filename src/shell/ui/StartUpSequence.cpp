#include "shell/ui/StartUpSequence.h"

#include <QApplication>
#include <exception>
#include <memory>
#include <string>

#include "base/PathText.h"
#include "base/ui/QtUserInterface.h"
#include "game/GameDirectory.h"
#include "game/RaceExtraction.h"
#include "shell/Session.h"
#include "shell/StartUpSteps.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"
#include "techtree/DefaultTechTree.h"

namespace vh::ui {
namespace {

// Everything between showing the splash and holding it: the first run, the game
// directory, the data pieces, the palette, the race pictures and the slots. The
// data folder's lock is held by each step that writes, never while the player is asked.
std::unique_ptr<MainWindow> PrepareMainWindow(Session& session) {
  // Before the first read, which stores the key it reads.
  const auto damaged = DamagedSettingsText(session.settings.path());
  const bool installed = [&] {
    const auto writing = session.ws.Writing();  // a first read writes the key's default
    return IsInstalled(session);
  }();
  if (!installed) {
    if (damaged) {
      session.ws.ui.Warn("Start Up", *damaged +
                                         " Varnex Holl is set up again now; the race files this replaces are kept in " +
                                         Quoted(session.ws.workingDir / PathFromUtf8(kReplacedRacesFolder)) + ".");
    }
    const auto answer = AskGameDirectory(session);
    if (answer.empty()) {
      session.ws.ui.Inform("Start Up", std::string(kNoGameDirectoryGiven));
      throw Cancelled();
    }
    const auto writing = session.ws.Writing();
    RunFirstRun(session, DirectoryFromText(answer));
  }
  {
    const auto writing = session.ws.Writing();
    ReadGameSettings(session);
    PrepareGameDirectory(session);
    MakeDataPieces(session);
    LoadGamePalette(session);
    EnsureRacePictures(session);
  }
  session.ws.ui.Status(std::string(kReadingRaceFilesStatus));
  auto window = std::make_unique<MainWindow>(session);
  window->LoadAllRaces();
  RepairInterruptedExport(session);
  return window;
}

}  // namespace

std::unique_ptr<MainWindow> RunStartUp(Session& session, std::chrono::milliseconds splashHold) {
  auto& ui = session.ws.ui;
  try {
    session.defaultTree = [&] {
      const auto writing = session.ws.Writing();  // made on the first start
      FinishUnfinishedWrites(session.ws, session.settings.path());
      return LoadDefaultTechTree(session.ws).tree;
    }();
    InstallHelpKey();  // also for the questions of the start-up
    SplashWindow splash(nullptr, splashHold);
    splash.show();
    QApplication::processEvents();  // on screen before the busy steps begin
    splash.repaint();
    std::unique_ptr<MainWindow> window;
    {
      StatusRoute route(ui, splash.StatusLabel(), &splash, nullptr);
      window = PrepareMainWindow(session);
      splash.HoldUntilTimer();
    }
    SetDialogParent(ui, window.get());
    window->show();
    splash.close();
    return window;
  } catch (const Cancelled&) {
    return nullptr;
  } catch (const std::exception& e) {
    ui.Hourglass(false);
    ui.Warn("Start Up", std::string("Varnex Holl cannot start: ") + e.what());
    return nullptr;
  }
}

}  // namespace vh::ui
