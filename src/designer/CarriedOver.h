// What a new design keeps of the race last designed: "Design a New Race..."
// resets the picks, the personality, the objective and the tree, but the
// ruler names, the ship names and the pictures stay those of the race the
// designer last worked on in this run, so that a player can build variants of
// one race. The designer says so and can drop them.
#pragma once

#include <string>

#include "race/RaceRecord.h"

namespace vh {

// "Pictures and names from Zorgon Empire", "Names from ...", "Pictures from ...";
// "" when the race carries no names and only the default pictures.
std::string CarriedOverCaption(const RaceRecord& race);

// The ruler and ship names, race name and homeworld emptied and both pictures
// made the default ones, as on the first design of a run.
void ForgetCarriedOver(RaceRecord& race);

}  // namespace vh
