// vh_fuzz_seeds DIR: writes the first inputs of every fuzz target into DIR/<target>/,
// made by the tests' fixture builders. scripts/fuzz adds the files of the sample
// game (vh sample-game) and the pictures and bitmaps taken out of it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/FixedText.h"
#include "game/SampleGame.h"
#include "game/SavedGame.h"
#include "lbx/Bitmap.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxBuilder.h"
#include "race/RaceFile.h"
#include "shell/Settings.h"
#include "support/PictureFixtures.h"
#include "support/RaceFixtures.h"
#include "techtree/DefaultTechTree.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Puts one seed at dir/target/name. The folder is made on demand, so a target needs no setup and
// the callers can run in any order; a second run replaces the files of the same names. The target
// string has to match the folder that the fuzz target reads.
void Write(const fs::path& dir, const std::string& target, const std::string& name, ByteView bytes) {
  fs::create_directories(dir / target);
  std::ofstream out(dir / target / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write the seed " + (dir / target / name).string());
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

void RaceFiles(const fs::path& dir) {
  const auto race = test::MakeRace();
  Write(dir, "RaceFileFuzz", "current.rac", EncodeRace(race));
  auto version950 = EncodeRace(race);
  // Overwrites only the number at the start of a current encoding, so the file claims 950 while
  // the rest keeps the layout EncodeRace gave it.
  PutI16(version950, 0, 950);
  version950.insert(version950.end(), {1, 2, 3, 4});  // a longer file keeps its tail
  Write(dir, "RaceFileFuzz", "current-950-long.rac", version950);
  Write(dir, "RaceFileFuzz", "version920.rac", test::Version920File(race, 920));
  Write(dir, "RaceFileFuzz", "version930.rac", test::Version920File(race, 930));
  Write(dir, "RaceFileFuzz", "unversioned.rac", test::UnversionedFile(race));
}

void Archives(const fs::path& dir) {
  // Records of 5, 13 and 1 bytes. CheckReplacements in the archive target shortens a record to
  // (size + 1) / 2 bytes, here 3, 7 and 1, so the last one is replaced at its full length.
  Write(dir, "LbxArchiveFuzz", "three-records.lbx", BuildLbxArchive({Text("first"), Text("second record"), Text("3")}));
  // The middle record starts where it ends. CheckAgreement accepts a length of 0, and CheckRecords
  // lets extraction refuse a record only when its length is 0 or less.
  Write(dir, "LbxArchiveFuzz", "empty-record.lbx", BuildLbxArchive({Text("before"), Bytes{}, Text("after")}));
  Write(dir, "LbxArchiveFuzz", "table.lbx",
        BuildLbxArchive({BuildRecordTable(15, {Text("Altair"), Text("Sol"), Text("Vega")})}));
}

void Pictures(const fs::path& dir) {
  const auto palette = test::TestPalette();
  const std::vector<RawColour> own(palette.begin() + 200, palette.end());
  Write(dir, "PictureToBitmapFuzz", "narrow.lb", EncodePicture(test::PatternImage(5, 3), 0, {}));
  Write(dir, "PictureToBitmapFuzz", "wide.lb", EncodeRacePicture(test::PatternImage(120, 4), palette));
  Write(dir, "PictureToBitmapFuzz", "width-100.lb", EncodeRacePicture(test::PatternImage(100, 2), palette));
  // 56 own colours from index 200: the last one lands on 256, where it has no effect.
  Write(dir, "PictureToBitmapFuzz", "own-palette-to-256.lb", EncodePicture(test::PatternImage(9, 2), 200, own));
}

// Every form of bitmap the reader takes or refuses, for each bitmap target.
void Bitmaps(const fs::path& dir) {
  const auto colours = ToGamePalette(test::TestPalette());
  // Each entry names only the field in which it departs from the standard form, and its text
  // becomes the file name, so the names must stay distinct or one seed overwrites another.
  const std::vector<std::pair<std::string, test::BitmapForm>> forms = {
      {"standard", {}},
      {"old-header-12", {.infoSize = 12}},
      {"header-52", {.infoSize = 52}},
      {"header-56", {.infoSize = 56}},
      {"header-108", {.infoSize = 108}},
      {"header-124", {.infoSize = 124}},
      {"top-down", {.topDown = true}},
      {"16-colours", {.coloursUsed = 16}},
      {"4-bit", {.bitCount = 4}},
      {"rle8", {.compression = 1}},
      {"gap-before-pixels", {.gap = 6}},
      {"row-fill", {.rowFill = 0xEE}},
  };
  for (const auto* target : {"BitmapToPictureFuzz", "MapBitmapFuzz", "BitmapHeaderFuzz"}) {
    for (const auto& [name, form] : forms) {
      Write(dir, target, name + ".bmp", test::MakeBitmap(test::PatternImage(7, 5), colours, form));
    }
    // Bitmap rows are padded to a multiple of four bytes. At one byte a pixel, 101 pixels take 104
    // bytes with three of fill, where the 7 pixels above take 8 with one.
    Write(dir, target, "wide.bmp", test::MakeBitmap(test::PatternImage(101, 3), colours));
  }
}

void Palettes(const fs::path& dir) {
  Write(dir, "PaletteFileFuzz", "test.rgb", EncodePalette(test::TestPalette()));
  // The colour search: a palette as bitmap colours, a limit, colours to look for.
  for (const std::uint8_t limit : {255, 127, 0, 200}) {
    // The parts are found by position: the colours fill the first kPaletteFileSize bytes, the
    // limit is the one byte after them, and the colours to look for follow in groups of four.
    Bytes search(kPaletteFileSize);
    PutBitmapColours(search, 0, ToGamePalette(test::TestPalette()));
    search.push_back(limit);
    // The casts keep the low byte, so the third value wraps from c = 37 on: 37 * 7 = 259 gives 3,
    // and c = 63 gives 252, 192, 185, 0. This spreads the 64 colours without a table.
    for (int c = 0; c < 64; ++c)
      search.insert(search.end(), {std::uint8_t(c * 4), std::uint8_t(255 - c), std::uint8_t(c * 7), 0});
    Write(dir, "NearestColourFuzz", "limit-" + std::to_string(limit) + ".bin", search);
  }
}

// Settings files as the program writes them, and as a hand edit may leave them.
void SettingsFiles(const fs::path& dir) {
  const auto path = dir / "SettingsFuzz" / "written.ini";
  fs::create_directories(path.parent_path());
  // Settings writes this file itself instead of going through Write, so the folder is made above
  // and an old file is removed here. A second run then starts from no file, as the first did.
  // Removing a file that does not exist is no error.
  fs::remove(path);
  Settings settings(path);
  settings.PutIniInt("Main", "Installed", 1);
  settings.PutIniString("Main", "GameDir", "C:\\MPS\\ORION2\\");
  settings.PutIniInt("Options", "Normalize", 0);
  for (std::size_t slot = 0; slot < 13; ++slot)
    settings.PutIniString("Races", "Race" + std::to_string(slot + 1), "Alkari.rac");
  Write(dir, "SettingsFuzz", "byte-order-mark.ini", Text("\xEF\xBB\xBF[Main]\nInstalled=1\n"));
  // The byte C9 would open a two-byte sequence in UTF-8, but the t after it cannot continue one.
  // The text is therefore not valid UTF-8 and has to be read as Windows-1252.
  Write(dir, "SettingsFuzz", "older-windows-1252.ini", Text("[Main]\nGameDir=C:\\Jeux\\\xC9toiles\\\n"));
  Write(dir, "SettingsFuzz", "utf-8.ini", Text("[Main]\nGameDir=/home/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0/MOO2/\n"));
  // Gathers what the program's own writing would not show: a section in lower case, spaces around
  // a key and its value, 70000, which is beyond 16 bits, two kinds of quotes, and a last line with
  // neither an equals sign nor a line end.
  Write(dir, "SettingsFuzz", "hand-edited.ini",
        Text("; comment\r\n[main]\r\n  installed = 70000 "
             "\r\nGameDir=\"D:\\Games\\MOO2\\\"\r\n\r\n[Races]\r\nRace5='x'\r\nRace1"));
}

// Steam's library lists, the layout of today and the older one.
void SteamLibraries(const fs::path& dir) {
  // Four backslashes in this source are two in the file, the escaped form of one in a path. Here
  // each library is a block with its own path entry; in the older layout below, the path is the
  // value of the number itself, next to a key that is no library.
  Write(dir, "SteamLibraryFuzz", "libraryfolders.vdf",
        Text("\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\n"
             "\t\t\"apps\"\n\t\t{\n\t\t\t\"410980\"\t\t\"123\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t"
             "\"D:\\\\SteamLibrary\"\n\t}\n}\n"));
  Write(dir, "SteamLibraryFuzz", "older.vdf",
        Text("\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n\t\"1\"\t\t\"E:\\\\Steam Games\"\n}\n"));
}

// Decoded pictures for the importer: size and choices in four bytes, then pixels.
void ImportedImages(const fs::path& dir) {
  // Packs the four bytes that MakeImport in ImageImportFuzz takes apart, so the two must change
  // together. Sizes are stored less one: image(100, 30, 3) begins 99, 0, 29, 3 and is read back as
  // 100 by 30. In choices, bit 0 selects Fill, bit 1 dithering, and all of 0x3C the large picture;
  // 0x3E is therefore large, Fit and dithered.
  const auto image = [](std::uint16_t width, std::uint8_t height, std::uint8_t choices) {
    Bytes bytes = {static_cast<std::uint8_t>(width - 1), static_cast<std::uint8_t>((width - 1) >> 8),
                   static_cast<std::uint8_t>(height - 1), choices};
    const auto pattern = test::PatternImage(width, height);
    for (const auto p : pattern.pixels)
      bytes.insert(bytes.end(), {p, static_cast<std::uint8_t>(255 - p), static_cast<std::uint8_t>(p * 3)});
    return bytes;
  };
  Write(dir, "ImageImportFuzz", "small-fit.rgb", image(40, 50, 0));
  Write(dir, "ImageImportFuzz", "small-fill-dither.rgb", image(100, 30, 3));
  Write(dir, "ImageImportFuzz", "large-fit-dither.rgb", image(64, 64, 0x3E));
  Write(dir, "ImageImportFuzz", "one-pixel.rgb", image(1, 1, 1));
}

// The sample game's saved game, as the game leaves it and after a normalized update.
void SavedGames(const fs::path& dir) {
  for (const auto& file : SampleGameFiles()) {
    if (file.name != "SAVE1.GAM") continue;
    Write(dir, "SavedGameCheckFuzz", "sample-SAVE1.GAM", file.bytes);
    // Starts with every field zero, so whatever the loop leaves unset is the same on each run.
    RaceTable races{};
    for (std::size_t n = 0; n < kSlotCount; ++n) {
      const auto sample = SampleGameRace(static_cast<int>(n));
      // SetFixedText reports a name that does not fit, and stopping here keeps a seed with a cut
      // or missing name from being written.
      if (!SetFixedText(races[n].RaceName, sample.name)) throw std::runtime_error("a text that the field cannot hold");
      races[n].Picks = sample.picks;
      races[n].UseDefaultTree = 1;
    }
    auto updated = file.bytes;
    UpdateSavedGame(updated, races, MakeDefaultTechTree(), true);
    Write(dir, "SavedGameCheckFuzz", "sample-SAVE1-updated.GAM", updated);
  }
}

// A small GIF: a global and a local colour table, an extension, a picture in two data blocks.
void Gifs(const fs::path& dir) {
  // The lengths are part of the bytes: the 3 counts the characters of hi!, and near the end the 2
  // and the 1 count the data bytes after them. A byte added to one of these blocks needs its count
  // raised, or the walk loses its place.
  Write(dir, "GifStructureFuzz", "small.gif",
        Bytes{'G', 'I',  'F',  '8',  '9', 'a', 2,   0,   1, 0,    0x80, 0,    0, 0,    0, 0,   255,
              255, 255,  0x21, 0xFE, 3,   'h', 'i', '!', 0, 0x2C, 0,    0,    0, 0,    2, 0,   1,
              0,   0x80, 9,    9,    9,   7,   7,   7,   2, 2,    0x44, 0x01, 1, 0x05, 0, 0x3B});
}

void Trees(const fs::path& dir) {
  Write(dir, "TechTreeFileFuzz", "default.tec", EncodeTechTree(MakeDefaultTechTree()));
  auto tree = test::MakeRace().CustomTree;
  // Changes this copy alone; the race files get their own race from MakeRace.
  tree.Status[9] = 2;
  Write(dir, "TechTreeFileFuzz", "custom.tec", EncodeTechTree(tree));
}

}  // namespace
}  // namespace vh

// Returns 2 for a wrong call, 1 when a seed could not be made and 0 when all were written. The
// first exception ends the run, and the seeds written before it stay in DIR.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vh_fuzz_seeds DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    vh::RaceFiles(dir);
    vh::Archives(dir);
    vh::Pictures(dir);
    vh::Bitmaps(dir);
    vh::Palettes(dir);
    vh::SettingsFiles(dir);
    vh::SteamLibraries(dir);
    vh::Trees(dir);
    vh::SavedGames(dir);
    vh::Gifs(dir);
    vh::ImportedImages(dir);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vh_fuzz_seeds: %s\n", error.what());
    return 1;
  }
  return 0;
}
