// What the designer's window tests share: a session in a temporary data
// directory with the built-in races' files, the default tree and the sample
// palette, a scripted user, and a way to act on a modal dialog once it shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "base/PathText.h"
#include "shell/Session.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/ui/WhenModal.h"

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

// True when the box shows its whole text without scrolling (it is shown and the
// text is typed in).
bool ShowsWholeText(QLineEdit* box);

}  // namespace vh::test
