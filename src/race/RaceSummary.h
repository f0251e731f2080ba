// What the program shows of a race in a line: name, homeworld, attribute summary, cost and score.
#pragma once

#include <cstdint>
#include <string>

#include "race/RaceRecord.h"

namespace vh {

struct RaceSummary {
  std::string name;
  std::string homeworld;
  std::string summary;
  std::int16_t cost = 0;
  std::int16_t score = 0;
};

RaceSummary SummarizeRace(const RaceRecord& record);

}  // namespace vh
