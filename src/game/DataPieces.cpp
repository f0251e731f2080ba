#include "game/DataPieces.h"

#include "base/Files.h"
#include "game/GameDirectory.h"
#include "game/RaceExport.h"
#include "game/RaceTables.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "lbx/PictureFiles.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// Where the game keeps its main palette and the races screen background.
constexpr int kMainPaletteRecord = 1;      // "fonts.lbx"
constexpr int kRacesBackgroundRecord = 0;  // "races.lbx"

// The game's own file: its backup when there is one, else the file itself.
fs::path GameOwnFile(std::string_view gameDir, std::string_view name) {
  const auto backup = ResolveGameFile(gameDir, ChangeExtension(name, "bak"));
  return IsRegularFile(backup) ? backup : ResolveGameFile(gameDir, name);
}

// The bytes of a game file, given to make; any failure names the file.
template <class Make>
auto FromGameFile(const fs::path& path, Make make) {
  try {
    return make(ByteView(ReadFileBytes(path)));
  } catch (const FileError& error) {
    throw DataPieceError(error.what());
  } catch (const std::runtime_error& error) {
    throw DataPieceError(Quoted(path) + ": " + error.what());
  }
}

void WritePiece(const fs::path& path, ByteView bytes) {
  try {
    WriteFileAtomic(path, bytes);
  } catch (const FileError& error) {
    throw DataPieceError(error.what());
  }
}

}  // namespace

StringPieces CutStringPieces(ByteView estrings) {
  if (estrings.size() < kStringsHeadSize) {
    throw GameTableError("the file is " + std::to_string(estrings.size()) + " bytes long; the race names start at " +
                         std::to_string(kStringsHeadSize));
  }
  auto end = kStringsHeadSize;
  for (std::size_t n = 0; n < kSlotCount; ++n) end += RaceNameFromStrings(estrings, n).size();
  // The zero byte that ends the last name begins the tail.
  return {Bytes(estrings.begin(), estrings.begin() + static_cast<std::ptrdiff_t>(kStringsHeadSize)),
          Bytes(estrings.begin() + static_cast<std::ptrdiff_t>(end - 1), estrings.end())};
}

RawPalette MainPalette(ByteView fonts) { return ParsePalette(ExtractLbxRecord(fonts, kMainPaletteRecord)); }

RawPalette WithRacesScreenColours(RawPalette palette, ByteView races) {
  const auto background = ExtractLbxRecord(races, kRacesBackgroundRecord);
  const auto header = ParsePictureHeader(background);
  if (!header.HasOwnPalette()) return palette;
  for (std::size_t i = 0; i < header.ownColours; ++i) {
    const auto index = header.firstOwnColour + i;
    if (index >= kPaletteColours) break;
    palette[index] = GetRawColour(background, picture::OwnColour(i));
    CheckSixBit(palette[index], "own colour " + std::to_string(index) + " of the races screen");
  }
  return palette;
}

void MakeDataPieces(const Workspace& ws, std::string_view gameDir) {
  const auto head = ws.Resolve(kStringsHeadPiece);
  const auto tail = ws.Resolve(kStringsTailPiece);
  if (!IsRegularFile(head) || !IsRegularFile(tail)) {
    const auto pieces = FromGameFile(GameOwnFile(gameDir, "estrings.lbx"), CutStringPieces);
    if (!IsRegularFile(head)) WritePiece(head, pieces.head);
    if (!IsRegularFile(tail)) WritePiece(tail, pieces.tail);
  }
  const auto palette = ws.Resolve(kPaletteFileName);
  if (!IsRegularFile(palette)) {
    const auto main = FromGameFile(ResolveGameFile(gameDir, "fonts.lbx"), MainPalette);
    const auto screen = FromGameFile(GameOwnFile(gameDir, "races.lbx"),
                                     [&](ByteView races) { return WithRacesScreenColours(main, races); });
    WritePiece(palette, EncodePalette(screen));
  }
}

void InstallPaletteFile(const Workspace& ws, const fs::path& source) {
  Palettes palettes;
  try {
    palettes = LoadPaletteFile(source);
  } catch (const std::runtime_error& error) {
    throw DataPieceError(error.what());
  }
  WritePiece(ws.Resolve(kPaletteFileName), EncodePalette(palettes.raw));
}

}  // namespace vh
