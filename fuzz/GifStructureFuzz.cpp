// The walk over a GIF's blocks that the picture importer makes before Qt's reader:
// on any bytes it gives an end within the bytes or a PictureError; the bytes up to
// that end give the same end, and every byte before it is needed.
#include "FuzzSupport.h"
#include "lbx/FormatErrors.h"
#include "lbx/GifStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto gif = vh::fuzz::Input(data, size);
  std::size_t end = 0;
  try {
    end = vh::GifPictureEnd(gif);
  } catch (const vh::PictureError&) {
    return 0;
  }
  VH_FUZZ_CHECK(end <= gif.size());
  VH_FUZZ_CHECK(vh::GifPictureEnd(gif.first(end)) == end);
  // Every byte up to the end is needed: one fewer is refused.
  bool refused = false;
  try {
    static_cast<void>(vh::GifPictureEnd(gif.first(end - 1)));
  } catch (const vh::PictureError&) {
    refused = true;
  }
  VH_FUZZ_CHECK(refused);
  return 0;
}
