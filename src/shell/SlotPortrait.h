// The small portrait beside each slot's race name in the main window: the
// picture that the export writes for the slot, as the game will show it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "base/Workspace.h"
#include "lbx/IndexedImage.h"
#include "lbx/Palette.h"
#include "race/RaceRecord.h"

namespace vh {

// The bitmap of the slot's small picture: the race's own when it has one and the
// file exists (race/CustomPicture.h; a relative path from raceFolder, the folder
// of the race file, the working directory when empty), else the slot's default
// RaceS<n>.bmp in the data folder.
std::filesystem::path SmallPortraitBitmap(const Workspace& ws, std::size_t slot, const RaceRecord& race,
                                          const std::filesystem::path& raceFolder = {});

// That bitmap mapped to the game palette (any of its colours, as for the export),
// in game palette indexes. None when the file is missing or is not a bitmap that
// can be mapped; nothing is reported and no file is written.
std::optional<IndexedImage> SlotPortrait(const Workspace& ws, const GamePalette& palette, std::size_t slot,
                                         const RaceRecord& race, const std::filesystem::path& raceFolder = {});

// A small picture's bitmap mapped so; none, as for SlotPortrait, when it cannot be.
std::optional<IndexedImage> PortraitOfBitmap(const GamePalette& palette, const std::filesystem::path& bitmap);

}  // namespace vh
