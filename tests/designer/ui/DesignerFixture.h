// What the designer's window tests share: a session in a temporary data
// directory with the built-in races' files, the default tree and the sample
// palette, a scripted user, and a way to act on a modal dialog once it shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "base/Files.h"
#include "shell/Session.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh::test {

// The race of built-in race n as the race extraction writes its file: the sample game's names and picks.
RaceRecord BuiltInRace(int n);

class DesignerTest : public testing::Test {
protected:
  DesignerTest();

  // Writes the race files of the thirteen built-in races into the data directory.
  void WriteBuiltInRaceFiles() const;
  // The full path of a file of the data directory.
  std::string PathOf(std::string_view name) const { return PathToUtf8(dir / name); }

  TempDir dir;
  ScriptedUserInterface ui;
  Session session;
};

// Runs act on the next modal dialog of type T once it is showing and active (as a
// dialog the user works in is); the dialog must be closed by act (or later by the test).
template <class T>
void WhenModal(std::function<void(T&)> act) {
  auto pending = std::make_shared<std::function<void(T&)>>(std::move(act));
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, pending] {
    auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    (*pending)(*dialog);
  });
  timer->start();
}

}  // namespace vh::test
