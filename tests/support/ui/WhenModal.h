// Acting on a modal window from the test that opened it: the window's exec()
// runs its own event loop, which a timer reaches.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace vh::test {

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
