/*
 * Finds the bitmap file that stands for a slot's small race picture and turns it into palette
 * indexes for display. Choosing the path and reading it are separate steps: the chosen path may
 * name a file that does not exist, and only the reading step tests for that.
 */
#include "shell/SlotPortrait.h"

#include <stdexcept>
#include <string>

#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "race/CustomPicture.h"

namespace vh {
namespace {

// Race bitmaps are 76 x 88 pixels; a file far larger is not one.
constexpr std::uintmax_t kMaxPortraitFileSize = 4u << 20;

}  // namespace

std::filesystem::path SmallPortraitBitmap(const Workspace& ws, std::size_t slot, const RaceRecord& race,
                                          const std::filesystem::path& raceFolder) {
  const auto& folder = raceFolder.empty() ? ws.workingDir : raceFolder;
  // The default is built even when the race has its own picture, since value_or takes a finished
  // argument; slot 3 gives RaceS3.bmp.
  return CustomPictureFile(folder, race.SmallPicDefault, race.SmallPicPath)
      .value_or(ws.InDataDir("RaceS" + std::to_string(slot) + ".bmp"));
}

std::optional<IndexedImage> SlotPortrait(const Workspace& ws, const GamePalette& palette, std::size_t slot,
                                         const RaceRecord& race, const std::filesystem::path& raceFolder) {
  return PortraitOfBitmap(palette, SmallPortraitBitmap(ws, slot, race, raceFolder));
}

std::optional<IndexedImage> PortraitOfBitmap(const GamePalette& palette, const std::filesystem::path& bitmap) {
  try {
    if (!IsRegularFile(bitmap)) return std::nullopt;
    const auto mapped = MapBitmap(ReadFileBytes(bitmap, kMaxPortraitFileSize), palette, kSmallPictureLimit);
    // The header is parsed from the mapped bytes, because the pixels are read from those same
    // bytes.
    return ReadBitmapPixels(mapped, ParseBitmapHeader(mapped));
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

}  // namespace vh
