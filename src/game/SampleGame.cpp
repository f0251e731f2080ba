// The sample game's files: archives built record by record so that every place
// the program reads in the game's data files lies inside a record.
#include "game/SampleGame.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/PathText.h"
#include "game/GameTables.h"
#include "game/SamplePictures.h"
#include "game/SavedGame.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "lbx/LbxBuilder.h"

namespace vh {
namespace {

// These offsets count from the start of the file, so kLbxDataOffset is taken off wherever they
// become the size of what precedes the data in an archive.
constexpr std::size_t kRaceNamesOffset = game_table::kRaceNames.first;  // ESTRINGS.LBX: thirteen zero-terminated names
constexpr std::size_t kPicksOffset = game_table::kPicks.first;          // RACESTUF.LBX: 31 bytes a race
const int kSmallPictureRecord = game_table::SmallPictureRecord(0);      // RACES.LBX: record n + 32
const int kLargePictureRecord = game_table::LargePictureRecord(0);      // RACESEL.LBX: record n + 15

// Saved games: eight player records; the bytes after them the program never reads.
constexpr std::size_t kSavedGameSize = kPlayerRecordsOffset + kMaxPlayers * kPlayerRecordSize + 906;  // 140000

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Bytes that stand for data the program never reads, the same on every run.
Bytes Filler(std::size_t size, std::uint32_t seed) {
  Bytes bytes(size);
  // The factor 29 alone would repeat every 256 bytes; i >> 7 shifts the pattern by one every 128
  // bytes. With seed 1, byte 0 is 113, byte 1 is 142 and byte 128 is 242 instead of 241. Different
  // seeds give records different bytes.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 29 + seed * 113 + (i >> 7)) & 0xFF);
  return bytes;
}

// Zero-terminated invented messages filling exactly size bytes.
Bytes Messages(std::size_t size, int firstNumber) {
  Bytes bytes;
  for (int number = firstNumber; bytes.size() < size; ++number) {
    auto text = "Message " + std::to_string(number) + " of the sample game.";
    // One byte is held back for the zero. The loop condition guarantees at least one free byte, so
    // the subtraction cannot wrap. With size 40, the first message takes 29 characters and a zero,
    // leaving room for 9: "Message 2" and its zero end exactly at 40.
    const auto room = size - bytes.size() - 1;
    text.resize(std::min(text.size(), room), '.');
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  return bytes;
}

// The order made here is the race number in every file: the n-th race must take the n-th place in
// each table and picture archive.
std::vector<SampleRace> AllRaces() {
  std::vector<SampleRace> races;
  for (int n = 0; n < kSampleRaceCount; ++n) races.push_back(SampleGameRace(n));
  return races;
}

Bytes EStrings(const std::vector<SampleRace>& races) {
  // Fills the first record up to the exact byte where the names must start; one byte more or less
  // would move all thirteen.
  auto strings = Messages(kRaceNamesOffset - kLbxDataOffset, 1);
  for (const auto& race : races) {
    strings.insert(strings.end(), race.name.begin(), race.name.end());
    // Names have no fixed width and are found by counting zeros, so each needs exactly one;
    // another would shift every later race.
    strings.push_back(0);
  }
  const auto more = Messages(3000, 2000);
  strings.insert(strings.end(), more.begin(), more.end());
  return BuildLbxArchive({strings, Messages(1500, 3000)});
}

Bytes RaceStuf(const std::vector<SampleRace>& races) {
  Bytes picks;
  for (const auto& race : races) picks.insert(picks.end(), race.picks.begin(), race.picks.end());
  // The leading record is sized so that the picks record begins at kPicksOffset. The picks lie end
  // to end without gaps, which puts race 2 at 62 bytes past that place.
  return BuildLbxArchive({Filler(kPicksOffset - kLbxDataOffset, 1), picks, Filler(600, 2)});
}

Bytes StarName(const std::vector<SampleRace>& races) {
  std::vector<Bytes> stars;
  // The home stars must come first, as entry n of the table is race n's star; "Star 100" to "Star
  // 139" only follow them.
  for (const auto& race : races) stars.push_back(Text(race.homeStar));
  for (int i = 0; i < 40; ++i) stars.push_back(Text("Star " + std::to_string(100 + i)));
  return BuildLbxArchive({BuildRecordTable(game_table::kHomeStarWidth, stars)});
}

Bytes RulerNames(const std::vector<SampleRace>& races) {
  std::vector<Bytes> records;
  for (const auto& race : races) {
    // The record starts out all zero, so a name shorter than its field is followed by zeros.
    Bytes record(game_table::kRulers.width);
    for (std::size_t r = 0; r < race.rulers.size(); ++r) PutBlock(record, kUsedRulerBytes * r, Text(race.rulers[r]));
    records.push_back(record);
  }
  return BuildLbxArchive({BuildRecordTable(game_table::kRulers.width, records)});
}

Bytes ShipNames(const std::vector<SampleRace>& races) {
  std::vector<Bytes> records;
  for (const auto& race : races) {
    Bytes record(game_table::kShips.width);
    for (std::size_t c = 0; c < race.ships.size(); ++c) {
      for (std::size_t s = 0; s < race.ships[c].size(); ++s) {
        // Names lie class by class: the first ship of class 1 comes after the kUsedShips names of
        // class 0, so c is multiplied by kUsedShips and not by the number of classes.
        PutBlock(record, kUsedShipBytes * (kUsedShips * c + s), Text(race.ships[c][s]));
      }
    }
    records.push_back(record);
  }
  return BuildLbxArchive({BuildRecordTable(game_table::kShips.width, records)});
}

Bytes PictureWithOwnPalette(const IndexedImage& image, const OwnPalette& own) {
  return EncodePicture(image, own.first, own.colours);
}

Bytes Races() {
  std::vector<Bytes> records{PictureWithOwnPalette(SampleBackground(), SampleBackgroundPalette())};
  // The background is record 0 and the fillers are records 1 to 31, so the first race picture
  // becomes record 32. Adding or dropping a record before it would give every race a wrong
  // picture.
  for (int i = 1; i < kSmallPictureRecord; ++i) records.push_back(EncodePicture(SampleFillerPicture(i, 24, 24), 0, {}));
  for (int n = 0; n < kSampleRaceCount; ++n) records.push_back(EncodePicture(SampleSmallPicture(n), 0, {}));
  for (int i = 0; i < 3; ++i) records.push_back(EncodePicture(SampleFillerPicture(50 + i, 32, 20), 0, {}));
  return BuildLbxArchive(records);
}

Bytes RaceSel() {
  std::vector<Bytes> records;
  // Records 0 to 14 are fillers, so race n lands on record n + 15: race 0 on 15, race 12 on 27.
  for (int i = 0; i < kLargePictureRecord; ++i)
    records.push_back(EncodePicture(SampleFillerPicture(100 + i, 60, 40), 0, {}));
  for (int n = 0; n < kSampleRaceCount; ++n) {
    records.push_back(PictureWithOwnPalette(SampleLargePicture(n), SampleLargePicturePalette(n)));
  }
  for (int i = 0; i < 2; ++i) records.push_back(EncodePicture(SampleFillerPicture(200 + i, 60, 40), 0, {}));
  return BuildLbxArchive(records);
}

Bytes Fonts() { return BuildLbxArchive({Filler(3000, 7), EncodePalette(SamplePalette()), Filler(1200, 8)}); }

const SampleRace* RaceNamed(const std::vector<SampleRace>& races, std::string_view name) {
  for (const auto& race : races) {
    if (race.name == name) return &race;
  }
  return nullptr;
}

Bytes SavedGame(const std::vector<SampleRace>& races) {
  namespace at = player_offset;
  auto game = Filler(kSavedGameSize, 9);
  for (std::size_t i = 0; i < kSamplePlayers.size(); ++i) {
    const auto& p = kSamplePlayers[i];
    const auto player = kPlayerRecordsOffset + kPlayerRecordSize * i;
    // Cleared for every sample player, even one without a race: the filler there would otherwise
    // read as a name, and such a record is left with an empty one.
    std::fill_n(game.begin() + static_cast<std::ptrdiff_t>(player + at::RaceName), kRaceNameWidth, 0);
    if (p.race.empty()) continue;
    const auto* race = RaceNamed(races, p.race);
    // Cleared first, so that zeros and not filler bytes follow the shorter text put there next.
    std::fill_n(game.begin() + static_cast<std::ptrdiff_t>(player + at::Unread), kUnreadWidth, 0);
    PutBlock(game, player + at::Unread, Text(race ? race->rulers[0] : "Oskar Vel"));
    PutBlock(game, player + at::RaceName, Text(p.race));
    PutU8(game, player + at::Personality, p.personality);
    PutU8(game, player + at::Objective, p.objective);
    for (std::size_t t = 0; t < kTechStatusCount; ++t) {
      // The remainder keeps the values within 1 to 3, and adding i makes neighbouring players
      // differ: player 0 starts 1, 2, 3 and player 1 starts 2, 3, 1.
      PutU8(game, player + at::Technologies + t, static_cast<std::uint8_t>(1 + (t + i) % 3));
    }
    // A race that is not among the built-in ones gets the converted form of an empty picks block.
    // The same converted bytes go into both picks fields, so the two agree.
    const auto picks = PicksToGameValues(race ? race->picks : PicksBlock{});
    PutBlock(game, player + at::Picks, picks);
    PutBlock(game, player + at::SecondPicks, picks);
  }
  return game;
}

std::string Upper(std::string text) {
  // The parameter is unsigned char because toupper is undefined for negative values, which bytes
  // of a UTF-8 name can have where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

std::vector<SampleFile> SampleGameFiles() {
  const auto races = AllRaces();
  // The names must stay in capitals, since WriteSampleGame compares them with directory entries
  // turned to capitals.
  return {
      {"ESTRINGS.LBX", EStrings(races)},  {"RACESTUF.LBX", RaceStuf(races)},
      {"STARNAME.LBX", StarName(races)},  {"RACENAME.LBX", RulerNames(races)},
      {"SHIPNAME.LBX", ShipNames(races)}, {"RACES.LBX", Races()},
      {"RACESEL.LBX", RaceSel()},         {"FONTS.LBX", Fonts()},
      {"SAVE1.GAM", SavedGame(races)},
  };
}

void WriteSampleGame(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw FileError(dir, "cannot be made: " + ec.message());
  auto files = SampleGameFiles();
  // The whole directory is checked before the first write, so a refusal leaves it without any
  // sample file. Going through the entries also finds "estrings.lbx" where letter case matters,
  // which asking for "ESTRINGS.LBX" would miss.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const auto name = Upper(PathToUtf8(entry.path().filename()));
    for (const auto& file : files) {
      if (name == file.name)
        throw FileError(entry.path(), "exists already; the sample game is written only where there is none");
    }
  }
  for (const auto& file : files) WriteFileAtomic(dir / file.name, file.bytes);
}

}  // namespace vh
