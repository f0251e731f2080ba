// What the program takes from a game directory besides the race tables: the
// string file's pieces "EStrings.1" and "EStrings.2", the palette "lbPal.rgb"
// from "fonts.lbx" and "races.lbx", and the built-in races read by the
// extraction. The first byte of the input chooses the game file that the rest
// of it stands for, in a copy of the sample game; in memory and through the files
// the results agree, and what is cut from the string file puts it back together.
#include "FuzzSupport.h"
#include "base/PathText.h"
#include "game/DataPieces.h"
#include "game/GameDirectory.h"
#include "game/GameTables.h"
#include "game/RaceExport.h"
#include "game/RaceExtraction.h"
#include "game/SampleGame.h"
#include "lbx/FormatErrors.h"
#include "lbx/PictureFiles.h"

namespace vh {
namespace {

using namespace fuzz;
namespace fs = std::filesystem;

// The game files an input may stand for, by its first byte.
constexpr std::string_view kFiles[] = {"ESTRINGS.LBX", "FONTS.LBX",    "RACES.LBX",   "RACESTUF.LBX",
                                       "STARNAME.LBX", "RACENAME.LBX", "SHIPNAME.LBX"};

// A sample game directory; each input replaces one file and puts it back afterwards.
const fs::path& GameDir() {
  static const fs::path dir = [] {
    auto made = ScratchDir() / "game";
    WriteSampleGame(made);
    return made;
  }();
  return dir;
}

const Bytes& SampleBytes(std::string_view name) {
  static const auto files = SampleGameFiles();
  for (const auto& file : files) {
    if (file.name == name) return file.bytes;
  }
  static const Bytes none;
  return none;
}

std::optional<StringPieces> Pieces(ByteView estrings) {
  try {
    auto pieces = CutStringPieces(estrings);
    // Head, the names as the export writes them, tail: the file again.
    RaceTable races{};
    for (std::size_t n = 0; n < kSlotCount; ++n) {
      const auto name = RaceNameFromStrings(estrings, n);
      std::copy(name.begin(), name.end(), races[n].RaceName.begin());
    }
    auto joined = pieces.head;
    const auto names = NamesBuffer(races);
    joined.insert(joined.end(), names.begin(), names.end());
    joined.insert(joined.end(), pieces.tail.begin(), pieces.tail.end());
    VH_FUZZ_CHECK(pieces.head.size() == kStringsHeadSize && SameBytes(joined, estrings));
    return pieces;
  } catch (const GameTableError&) {
    return std::nullopt;
  }
}

std::optional<RawPalette> Palette(ByteView fonts, ByteView races) {
  try {
    return WithRacesScreenColours(MainPalette(fonts), races);
  } catch (const DataFormatError&) {
    return std::nullopt;
  }
}

// MakeDataPieces in an empty working directory agrees with the byte functions.
void CheckMakeDataPieces(std::string_view name, ByteView file) {
  const auto work = ScratchDir() / "work";
  fs::remove_all(work);
  fs::create_directory(work);
  QuietUserInterface ui;
  const Workspace ws{ui, work, work};
  const auto estrings = name == "ESTRINGS.LBX" ? Bytes(file.begin(), file.end()) : SampleBytes("ESTRINGS.LBX");
  const auto fonts = name == "FONTS.LBX" ? Bytes(file.begin(), file.end()) : SampleBytes("FONTS.LBX");
  const auto races = name == "RACES.LBX" ? Bytes(file.begin(), file.end()) : SampleBytes("RACES.LBX");
  const auto pieces = Pieces(estrings);
  const auto palette = Palette(fonts, races);
  try {
    MakeDataPieces(ws, GameDir());
    VH_FUZZ_CHECK(pieces && palette);
  } catch (const DataPieceError& error) {
    VH_FUZZ_CHECK(!pieces || !palette);
    VH_FUZZ_CHECK(std::string_view(error.what()).find(PathToUtf8(GameDir())) != std::string_view::npos);
  }
  if (pieces) {
    VH_FUZZ_CHECK(ReadScratch(work / kStringsHeadPiece) == pieces->head);
    VH_FUZZ_CHECK(ReadScratch(work / kStringsTailPiece) == pieces->tail);
  }
  if (pieces && palette) VH_FUZZ_CHECK(ReadScratch(work / kPaletteFileName) == EncodePalette(*palette));
  VH_FUZZ_CHECK(ui.messages.empty());
}

// Every built-in race reads, or the extraction names the file that could not give it.
void CheckReadGameRace() {
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    RaceRecord record;
    try {
      ReadGameRace(GameDir(), n, record);
    } catch (const GameTableError& error) {
      VH_FUZZ_CHECK(std::string_view(error.what()).find(PathToUtf8(GameDir())) != std::string_view::npos);
      continue;
    }
    VH_FUZZ_CHECK(record.Version == kRaceFileVersion && record.UseDefaultTree == 1);
    VH_FUZZ_CHECK(std::count(record.RaceName.begin(), record.RaceName.end(), std::uint8_t{0}) >= 1);
  }
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vh;
  if (size == 0) return 0;
  const auto name = kFiles[data[0] % std::size(kFiles)];
  const auto file = fuzz::Input(data + 1, size - 1);
  const auto path = GameDir() / name;
  fuzz::WriteScratch(PathToUtf8(fs::relative(path, fuzz::ScratchDir())), file);
  CheckMakeDataPieces(name, file);
  CheckReadGameRace();
  fuzz::WriteScratch(PathToUtf8(fs::relative(path, fuzz::ScratchDir())), SampleBytes(name));
  return 0;
}
