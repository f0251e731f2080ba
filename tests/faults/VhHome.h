// A home of vh's for the fault tests: the temporary home of tests/support, with
// vh run there as an ordinary user.
#pragma once

#include <string>
#include <vector>

#include "faults/ChildProcess.h"
#include "support/TempHome.h"

namespace vh::test {

struct VhHome : TempHome {
  // vh as an ordinary user, under the faults given besides.
  VhRun Vh(const std::vector<std::string>& args, Faults faults = {}) const;
};

// Slot 1 gets a race of its own, pictures included (those of the sample's race 5);
// the other slots keep the game's own races, which an export writes back as they
// were. An export then changes each data file as a whole for one race.
void GiveSlotOneARaceOfItsOwn(const TempHome& home);

}  // namespace vh::test
