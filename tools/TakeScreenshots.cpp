// Starts the program as a player would (the user's data directory and settings,
// as the environment names them) and saves pictures of its windows as PNG files
// into DIR: main-window.png, race-library.png (two races compared), designer.png,
// tree-editor.png, about.png, and main-window-dark.png under a dark colour scheme
// such as a platform theme sets.
// scripts/screenshots runs it on the sample game, so the README's pictures can be
// made again.
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "base/UserPaths.h"
#include "base/ui/Colours.h"
#include "base/ui/QtUserInterface.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "shell/Session.h"
#include "shell/ui/AppIcon.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/RaceLibraryWindow.h"
#include "shell/ui/SplashWindow.h"
#include "shell/ui/StartUpSequence.h"
#include "techtree/ui/TechTreeEditorWindow.h"

namespace {

bool Save(QWidget& window, const QString& file) {
  if (window.grab().save(file, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  return false;
}

// Saves the modal window that the command opens, then closes it with close.
template <typename Window>
bool SaveModal(const QString& file, const std::function<void()>& command, const std::function<void(Window&)>& close) {
  bool saved = false;
  QTimer::singleShot(300, [&] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    saved = Save(*window, file);
    close(*window);
  });
  command();
  return saved;
}

// The race library once it has read its folders, with its first two races compared.
bool SaveLibrary(vh::ui::MainWindow& window, const QString& file) {
  auto* library = window.OpenLibrary();
  if (library->Scanning()) {
    QEventLoop wait;
    QObject::connect(library, &vh::ui::RaceLibraryWindow::ScanFinished, &wait, &QEventLoop::quit);
    wait.exec();
  }
  auto* list = library->findChild<QTableView*>("RaceList");
  // As a click and a Ctrl+click choose them: the second is the current one.
  for (const int row : {0, 1}) {
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QApplication::processEvents();
  const bool saved = Save(*library, file);
  library->close();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  // Never the player's own settings and races: the caller names a sandbox.
  if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") || qEnvironmentVariableIsEmpty("XDG_DATA_HOME")) {
    std::fprintf(stderr, "%s: set XDG_CONFIG_HOME and XDG_DATA_HOME to a sandbox (see scripts/screenshots)\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setWindowIcon(vh::ui::AppIcon());
  vh::ui::UseClassicColoursEverywhere();  // as the program does
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const auto dataDir = vh::DefaultDataDir();
  std::filesystem::create_directories(dataDir);
  std::filesystem::current_path(dataDir);

  vh::ui::QtUserInterface ui;
  vh::Session session(ui, dataDir, vh::DefaultSettingsPath());
  const auto window = vh::ui::RunStartUp(session);
  if (!window) return 1;
  QApplication::processEvents();

  bool ok = Save(*window, dir + "/main-window.png");
  ok = SaveLibrary(*window, dir + "/race-library.png") && ok;
  {
    vh::ui::RaceDesignerWindow designer(
        session.Designer(), ui, [](vh::TechTreeBlock&) {}, window.get());
    designer.DisplayRaceFile("Psilon.rac");
    designer.show();
    QApplication::processEvents();
    ok = Save(designer, dir + "/designer.png") && ok;
  }
  ok = SaveModal<vh::ui::TechTreeEditorWindow>(
           dir + "/tree-editor.png", [&] { window->findChild<QPushButton*>("TechCmd")->click(); },
           [](vh::ui::TechTreeEditorWindow& editor) { editor.findChild<QPushButton*>("CancelCmd")->click(); }) &&
       ok;
  ok = SaveModal<vh::ui::SplashWindow>(
           dir + "/about.png", [&] { window->findChild<QAction*>("MenuHelpAbout")->trigger(); },
           [](vh::ui::SplashWindow& about) { about.findChild<QPushButton*>("OKCmd")->click(); }) &&
       ok;
  // A dark scheme (light text on dark grey) as the desktop gives it, then the
  // program's rule over it, as at its start.
  QApplication::setPalette(QPalette(QColor(53, 53, 53)));
  vh::ui::UseClassicColoursEverywhere();
  QApplication::processEvents();
  ok = Save(*window, dir + "/main-window-dark.png") && ok;
  return ok ? 0 : 1;
}
