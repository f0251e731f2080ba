#include "shell/ui/StartUpProbe.h"

namespace vh::ui {
namespace {

// Constant-initialised, so a probe set while the benchmark program's statics are
// initialised is never overwritten.
StartUpProbe probe = nullptr;

}  // namespace

void SetStartUpProbe(StartUpProbe newProbe) { probe = newProbe; }

void RunStartUpProbe() {
  if (probe != nullptr) probe();
}

}  // namespace vh::ui
