#include "shell/SlotPortrait.h"

#include <stdexcept>
#include <string>

#include "base/Files.h"
#include "base/FixedText.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"

namespace vh {
namespace {

// Race bitmaps are 76 x 88 pixels; a file far larger is not one.
constexpr std::uintmax_t kMaxPortraitFileSize = 4u << 20;

}  // namespace

std::filesystem::path SmallPortraitBitmap(const Workspace& ws, std::size_t slot, const RaceRecord& race) {
  if (race.SmallPicDefault != kDefaultPicture) {
    const auto text = PaddedTextToString(race.SmallPicPath);
    if (!text.empty()) {
      const auto custom = ws.Resolve(text);
      if (IsRegularFile(custom)) return custom;
    }
  }
  return ws.InProgramDir("RaceS" + std::to_string(slot) + ".bmp");
}

std::optional<IndexedImage> SlotPortrait(const Workspace& ws, const GamePalette& palette, std::size_t slot,
                                         const RaceRecord& race) {
  try {
    const auto path = SmallPortraitBitmap(ws, slot, race);
    if (!IsRegularFile(path)) return std::nullopt;
    const auto mapped = MapBitmap(ReadFileBytes(path, kMaxPortraitFileSize), palette, kSmallPictureLimit);
    return ReadBitmapPixels(mapped, ParseBitmapHeader(mapped));
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

}  // namespace vh
