// Builders of race records and of race files in each of the three layouts.
#pragma once

#include <string_view>

#include "race/Picks.h"
#include "race/RaceRecord.h"

namespace vh::test {

// A race with every used name filled in, its own tree and its own pictures.
RaceRecord MakeRace(std::string_view name = "Zorgon", std::string_view homeworld = "Zorg Prime");

// Picks with nothing chosen but Dictatorship: no cost, the base score.
PicksBlock DictatorshipPicks();

// The race's bytes in the version-920 layout (first 1627 bytes of the current one).
Bytes Version920File(const RaceRecord& record, std::int16_t version = 930);
// The race's bytes in the unversioned layout (1328 bytes, starting with the name).
Bytes UnversionedFile(const RaceRecord& record);

}  // namespace vh::test
