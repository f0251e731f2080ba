// The desktop's lock wait with its pauses cut to nothing: the window, its Cancel
// and its event loop as the program has them, but no test waits in real time for
// the next try.
#pragma once

#include <chrono>

#include "base/ui/LockWaitWindow.h"

namespace vh::test {

inline LockWait DesktopLockWaitWithoutPauses() {
  auto wait = ui::DesktopLockWait();
  wait.pause = [pause = wait.pause](std::chrono::milliseconds) { return pause(std::chrono::milliseconds(0)); };
  return wait;
}

}  // namespace vh::test
