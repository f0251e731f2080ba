// Data of the benchmarks, made by code and the same on every run: the races of a
// modder's library, with picks that vary from race to race, and the bitmaps a
// player brings, whose colours are their own and not the game's.
#pragma once

#include <filesystem>

#include "base/Bytes.h"
#include "lbx/Palette.h"
#include "race/RaceRecord.h"

namespace vh::bench {

// Race n of a library: every name filled in, its own tree, picks that differ from
// those of its neighbours (government, graded abilities and attributes all vary).
RaceRecord LibraryRace(int n);

// A bitmap's colour table of its own: no entry is exactly a colour of the sample palette.
GamePalette ForeignColours(int seed);

// The small (76 x 88) or large (290 x 322) picture of race n as a player's 8-bit
// bitmap in foreign colours.
Bytes PlayerBitmap(int n, bool large);

// A 16 x 16 bitmap whose pixels are the 256 colours of the palette, one each, as
// other tools take a palette to map to.
Bytes PaletteImage(const GamePalette& palette);

}  // namespace vh::bench
