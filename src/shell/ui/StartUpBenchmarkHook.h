// The one place where a benchmark looks into the desktop application's start-up.
// scripts/bench times the program from its start to the splash's hold
// (docs/PERFORMANCE.md). What it runs is varnex-holl-bench, this application
// with bench/StartUpBench.cpp linked in, which sets a probe that ends the
// process there. The shipped program sets none, so its hold only holds, and
// no environment variable or option switches the probe on.
#pragma once

namespace vh::ui {

using StartUpBenchmarkHook = void (*)();

// The probe that SplashWindow::HoldUntilTimer runs before the hold begins.
void SetStartUpBenchmarkHook(StartUpBenchmarkHook probe);

// Runs the probe, when one is set.
void RunStartUpBenchmarkHook();

}  // namespace vh::ui
