// The picture operations on files: game picture to bitmap (ConvertPictureToBitmap), bitmap to
// game picture (ConvertBitmapToPicture), mapping a bitmap to the game palette (MapBitmapToPalette), the
// size check of a chosen bitmap (IsBitmapOfSize) and reading the palette file
// (LoadPalette). The short forms write the fixed files "temp.bmp" and "temp.lb"
// of the data folder and read "lbPal.rgb" of the working directory; the
// long forms name every file.
//
// The scratch files are written whole only on success and removed on any failure,
// so a failed conversion never leaves an older picture behind for the next step
// to pick up; they are written over in place (OverwriteFile): the export rewrites
// them fifty times. An output the caller names is the player's: it is replaced
// only by the complete new file (WriteFileAtomic) and left as it was by a failure,
// and one that is the input, or that is there but no ordinary file, is refused
// ("Error writing" and the file, under the operation's title) before anything is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Workspace.h"
#include "lbx/FormatErrors.h"
#include "lbx/Palette.h"

namespace vh {

inline constexpr const char* kPaletteFileName = "lbPal.rgb";
inline constexpr const char* kTempBitmapName = "temp.bmp";
inline constexpr const char* kTempPictureName = "temp.lb";

// Removes the scratch files "temp.bmp" and "temp.lb" of the data folder
// when it goes, so that a command that uses them leaves neither behind, however
// it ends.
class ScratchFiles {
 public:
  explicit ScratchFiles(const Workspace& ws) : ws_(ws) {}
  ~ScratchFiles();
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

 private:
  const Workspace& ws_;
};

struct Palettes {
  RawPalette raw;    // as in the palette file: written into wide pictures
  GamePalette game;  // as bitmap colours: matched against and written into mapped bitmaps
};

// Reads the palette file; throws FileError, or PaletteError naming the file.
Palettes LoadPaletteFile(const std::filesystem::path& path);
// "lbPal.rgb" of the working directory.
Palettes LoadPalette(const Workspace& ws);

// The game picture as a bitmap; true on success, otherwise a warning titled "LB2Bmp".
// The colours come from the palette file, read afresh.
[[nodiscard]] bool ConvertPictureToBitmap(const Workspace& ws, const std::filesystem::path& picturePath);
[[nodiscard]] bool ConvertPictureToBitmap(UserInterface& ui, const std::filesystem::path& picturePath,
                                          const std::filesystem::path& palettePath,
                                          const std::filesystem::path& bitmapPath);

// A bitmap of game palette indexes as a game picture; true on success, otherwise a
// warning titled "Bmp2LB". Wide pictures take colours 0 to 127 of the palette as their own.
[[nodiscard]] bool ConvertBitmapToPicture(const Workspace& ws, const std::filesystem::path& bitmapPath,
                                          const RawPalette& palette);
[[nodiscard]] bool ConvertBitmapToPicture(UserInterface& ui, const std::filesystem::path& bitmapPath,
                                          const RawPalette& palette, const std::filesystem::path& picturePath);

// The bitmap re-coloured to the palette's colours 0 to limit. A bitmap of the old
// form or of a kind that cannot be mapped, and an output that cannot take it, give
// a warning titled "MapPalette" and false; any other failure (a missing or damaged
// file) is thrown to the caller.
[[nodiscard]] bool MapBitmapToPalette(const Workspace& ws, const std::filesystem::path& bitmapPath,
                                      const GamePalette& palette, std::uint8_t limit);
[[nodiscard]] bool MapBitmapToPalette(UserInterface& ui, const std::filesystem::path& bitmapPath,
                                      const GamePalette& palette, std::uint8_t limit,
                                      const std::filesystem::path& outPath);

// The warnings of the conversions for a bitmap of the old form and for one of a kind that cannot be mapped.
std::string OldBitmapText(const std::filesystem::path& path);
std::string UnsupportedBitmapText(const std::filesystem::path& path, const UnsupportedBitmapError& error);

// True when the file is a bitmap this program reads of exactly that size; never a message.
bool IsBitmapOfSize(const std::filesystem::path& path, int width, int height);

}  // namespace vh
