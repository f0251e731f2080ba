// Thrown when the player cancels a question the work cannot go on without (Cancel
// at the "MOO2 Directory" prompt). It is no failure, so it derives from no error
// type and no handler of errors takes it: whoever started the work ends it there,
// without a message.
#pragma once

namespace vh {

class Cancelled {};

}  // namespace vh
