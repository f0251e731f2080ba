#include "shell/ui/StartUpBenchmarkHook.h"

namespace vh::ui {
namespace {

// Constant-initialised, so a probe set while the benchmark program's statics are
// initialised is never overwritten.
StartUpBenchmarkHook probe = nullptr;

}  // namespace

void SetStartUpBenchmarkHook(StartUpBenchmarkHook newProbe) { probe = newProbe; }

void RunStartUpBenchmarkHook() {
  if (probe != nullptr) probe();
}

}  // namespace vh::ui
