// The data that the export needs from the game itself and that is never
// shipped: the two pieces "EStrings.1" and "EStrings.2" of the game's string
// file, and the palette "lbPal.rgb" of the races screen. Each is made, when it
// is missing from the working directory, from the player's own installation.
// Format: docs/formats/data-pieces.md
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "base/Bytes.h"
#include "base/Workspace.h"
#include "lbx/Palette.h"

namespace vh {

// Thrown for a game file that cannot give a piece; what() names the file.
class DataPieceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StringPieces {
  Bytes head;  // "EStrings.1": the 16263 bytes before the first race name
  Bytes tail;  // "EStrings.2": from the zero byte ending the thirteenth name to the end
};

// The pieces of the bytes of "EStrings.lbx". Throws GameTableError when the names are not there.
StringPieces CutStringPieces(ByteView estrings);

// The palette in effect where the game shows the small race portraits: the main
// palette, the first 1024 bytes of record 1 of "fonts.lbx" ...
RawPalette MainPalette(ByteView fonts);
// ... with the own palette of record 0 of "races.lbx" (the races screen
// background) laid over it at its own indexes when that picture has one. Both
// throw ArchiveError, PictureError or PaletteError when the archive does not hold them.
RawPalette WithRacesScreenColours(RawPalette palette, ByteView races);

// The record of which game files the pieces were made from, in the working directory.
inline constexpr std::string_view kDataPiecesRecord = "DataPieces.ini";

// Makes "EStrings.1", "EStrings.2" and "lbPal.rgb" in the working directory
// when they are missing or were made from other game files than those of the
// game directory (another game directory, a changed file): the string pieces
// from the backup of "estrings.lbx" when there is one (it holds the game's own
// names), else from the file itself; the palette from "fonts.lbx" and
// "races.lbx" (its backup likewise). Which files they were made from (size and
// checksum) is kept in kDataPiecesRecord. A palette file that the player put
// there (InstallPaletteFile, or one that replaced the program's) is kept, and
// the first time it is found the player is told ("Palette"). Throws
// DataPieceError naming the game file when a source is missing or malformed;
// the pieces already made stay.
void MakeDataPieces(const Workspace& ws, const std::filesystem::path& gameDir);

// Takes a palette file of the player's choosing as "lbPal.rgb" of the working
// directory, replacing the one there, kept from then on as the player's own
// (which the player is told). Throws DataPieceError naming the file when it is
// not a palette file.
void InstallPaletteFile(const Workspace& ws, const std::filesystem::path& source);

}  // namespace vh
