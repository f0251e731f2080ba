/*
 * Gathers a race's display texts and figures, walking the picks a second time for the cost, which
 * DescribePicks does not hand back.
 */
#include "race/RaceSummary.h"

#include "base/FixedText.h"

namespace vh {

RaceSummary SummarizeRace(const RaceRecord& record) {
  RaceSummary out;
  out.name = FixedTextToString(record.RaceName);
  out.homeworld = FixedTextToString(record.HomeworldName);
  out.summary = DescribePicks(record.Picks, out.score);
  out.cost = TotalCost(record.Picks);
  return out;
}

}  // namespace vh
