// A synthetic game directory that looks to this program like an installation
// of the game: the eight data files it reads and writes, with every race table
// and race picture where the game keeps them, and a saved game. Everything in it
// is invented and drawn by code; it is the same byte for byte on every run.
//
// The palette and each picture's own palette come from small functions of their
// own, so that a variant of the sample can change them one at a time.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "lbx/IndexedImage.h"
#include "lbx/Palette.h"
#include "race/Picks.h"

namespace vh {

inline constexpr int kSampleRaceCount = 13;

// The built-in races in slot order; their race files are Alkari.rac ... Trilaria.rac.
inline constexpr std::array<std::string_view, kSampleRaceCount> kSampleRaceNames = {
    "Alkari", "Bulrathi", "Darlok", "Elerian", "Gnolam",   "Human",    "Klackon",
    "Meklar", "Mrrshan",  "Psilon", "Sakkra",  "Silicoid", "Trilarian"};

// What the sample's tables hold for built-in race n.
struct SampleRace {
  std::string name;
  std::string homeStar;                             // at most 14 characters
  std::array<std::string, 8> rulers;                // at most 19 characters each
  std::array<std::array<std::string, 8>, 6> ships;  // at most 15 characters each
  PicksBlock picks{};
};
SampleRace SampleGameRace(int n);

// The sample's palette: flag 1; a few colours occur twice, as in the game's.
RawPalette SamplePalette();
// The palette as a palette file "lbPal.rgb", 1024 bytes.
void WriteSamplePaletteFile(const std::filesystem::path& path);

// A picture's own palette: the colours standing for the indexes from first on.
struct OwnPalette {
  std::uint16_t first = 0;
  std::vector<RawColour> colours;
};
// Of the races screen background (entry 0 of RACES.LBX): the palette's own colours where it lies.
OwnPalette SampleBackgroundPalette();
// Of the large picture of race n: 128 colours of its own (ramps of the race's tints),
// standing for 128 to 255.
OwnPalette SampleLargePicturePalette(int n);

// The race pictures: small 76 x 88 in palette indexes, large 290 x 322 in indexes of its own palette.
IndexedImage SampleSmallPicture(int n);
IndexedImage SampleLargePicture(int n);

// A player of the saved game SAVE1.GAM, in record order; an empty race ends the players.
struct SamplePlayer {
  std::string_view race;
  std::uint8_t personality;
  std::uint8_t objective;  // 100: the player at the keyboard
};
extern const std::array<SamplePlayer, 8> kSamplePlayers;

struct SampleFile {
  std::string name;  // upper case, as a DOS install has them
  Bytes bytes;
};
// ESTRINGS.LBX, RACESTUF.LBX, STARNAME.LBX, RACENAME.LBX, SHIPNAME.LBX, RACES.LBX,
// RACESEL.LBX, FONTS.LBX and SAVE1.GAM.
std::vector<SampleFile> SampleGameFiles();

// Writes the sample game into dir, creating it when needed. Refuses (FileError) a
// directory that already holds a file of one of the names in any letter case, so
// that a real installation is never overwritten.
void WriteSampleGame(const std::filesystem::path& dir);

}  // namespace vh
