// Whether two race records hold the same race as a player sees it: what the
// designer sets and the export writes, not the bytes a record carries unseen
// (a picture path behind a flag that says "default", bytes after a name's
// zero, the names and ships the game never uses).
#pragma once

#include "race/RaceRecord.h"

namespace vh {

bool HoldTheSameRace(const RaceRecord& a, const RaceRecord& b);

}  // namespace vh
