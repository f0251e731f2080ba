// Pictures of the sample game that only the sample's own files need.
#pragma once

#include "lbx/IndexedImage.h"

namespace vh {

// The races screen background, 640 x 480, in indexes of its own palette.
IndexedImage SampleBackground();
// A patterned picture standing for one of the records the program does not use.
IndexedImage SampleFillerPicture(int seed, int width, int height);

}  // namespace vh
