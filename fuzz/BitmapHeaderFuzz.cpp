// The bitmap header checks behind IsBitmapOfSize: whatever they accept lies inside
// the file, and the size check agrees with them.
#include "FuzzSupport.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "lbx/FormatErrors.h"
#include "lbx/PictureFiles.h"

namespace vh {
namespace {

using namespace fuzz;

// The size the headers claim, read without any check but the file's length.
struct ClaimedSize {
  int width = 0;
  int height = 0;
};
std::optional<ClaimedSize> Claimed(ByteView bitmap) {
  if (bitmap.size() < bmp::Height + 4) return std::nullopt;
  const std::int64_t height = GetI32(bitmap, bmp::Height);
  const std::int64_t width = GetI32(bitmap, bmp::Width);
  if (width < 0 || width > 32767 || height < -32767 || height > 32767) return std::nullopt;
  return ClaimedSize{static_cast<int>(width), static_cast<int>(height < 0 ? -height : height)};
}

void CheckHeader(ByteView bitmap, const BitmapHeader& header) {
  const auto size = bitmap.size();
  VH_FUZZ_CHECK(header.width >= 1 && header.width <= 32767 && header.height >= 1 && header.height <= 32767);
  VH_FUZZ_CHECK(header.rowLength % 4 == 0 && header.rowLength >= static_cast<std::size_t>(header.width) &&
                header.rowLength < static_cast<std::size_t>(header.width) + 4);
  VH_FUZZ_CHECK(header.coloursUsed >= 1 && header.coloursUsed <= kPaletteColours);
  VH_FUZZ_CHECK(header.colourTableOffset + 4 * header.coloursUsed <= size);
  VH_FUZZ_CHECK(header.pixelOffset + header.rowLength * static_cast<std::size_t>(header.height) <= size);
  VH_FUZZ_CHECK(header.RowOffset(0) + header.rowLength <= size &&
                header.RowOffset(header.height - 1) + header.rowLength <= size);
  const auto colours = ReadBitmapColours(bitmap, header);
  for (std::size_t k = header.coloursUsed; k < kPaletteColours; ++k) VH_FUZZ_CHECK(colours[k] == BitmapColour{});
  VH_FUZZ_CHECK(ReadBitmapPixels(bitmap, header).pixels.size() ==
                static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height));
  VH_FUZZ_CHECK(BitmapHasSize(bitmap, header.width, header.height));
  VH_FUZZ_CHECK(!BitmapHasSize(bitmap, header.width + 1, header.height));
  VH_FUZZ_CHECK(!BitmapHasSize(bitmap, header.width, header.height + 1));
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bitmap = vh::fuzz::Input(data, size);
  std::optional<vh::BitmapHeader> header;
  try {
    header = vh::ParseBitmapHeader(bitmap);
  } catch (const vh::BitmapError&) {
  }
  const auto claimed = vh::Claimed(bitmap);
  if (header) {
    vh::CheckHeader(bitmap, *header);
    // What the bitmap reader takes, the check before another reader takes too.
    vh::CheckBitmapIsWhole(bitmap);
  } else if (claimed) {
    VH_FUZZ_CHECK(!vh::BitmapHasSize(bitmap, claimed->width, claimed->height));
  }
  // The file form: the same answer, never a message.
  if (claimed) {
    const auto path = vh::fuzz::WriteScratch("picture.bmp", bitmap);
    VH_FUZZ_CHECK(vh::IsBitmapOfSize(path, claimed->width, claimed->height) == header.has_value());
  }
  return 0;
}
