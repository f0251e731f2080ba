// varnex-holl-bench: the desktop application (src/shell/ui/main.cpp) with the
// start-up probe of scripts/bench. At the moment the splash's hold would begin,
// after the slots are loaded, it prints "hold" and the monotonic clock in
// nanoseconds (std::chrono::steady_clock: CLOCK_MONOTONIC on Linux, the clock
// the harness reads) and ends the process, before the main window shows.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "shell/ui/StartUpBenchmarkHook.h"

namespace {

void PrintTheClockAndEnd() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("hold %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
  std::_Exit(0);
}

// Set while the program's statics are initialised, before main runs.
[[maybe_unused]] const bool kProbeSet = (vh::ui::SetStartUpBenchmarkHook(&PrintTheClockAndEnd), true);

}  // namespace
