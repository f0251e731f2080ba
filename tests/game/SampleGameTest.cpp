/*
 * Checks the generated sample game against the layout that readers of the LBX files and the saved
 * game count on: offsets, field widths, record bounds, palettes and picture forms. The files are
 * built once for the suite, and the tests read them through a few static helpers. Expected
 * contents come from the sample's own functions, such as SampleGameRace and SamplePalette, while
 * the offsets are written out here, so a table that moves in the generated files is noticed. The
 * last test writes the files to disk and checks that an existing game is left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/FileError.h"
#include "base/FixedText.h"
#include "game/SampleGame.h"
#include "lbx/ColourMapping.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "support/TempDir.h"

namespace vh {
namespace {

class SampleGameTest : public testing::Test {
 protected:
  // One set of files is made before the first test and freed after the last. Tests must not change
  // it, as a change would reach the tests that run later.
  static void SetUpTestSuite() { files_ = new std::vector<SampleFile>(SampleGameFiles()); }
  static void TearDownTestSuite() { delete files_; }

  // The reference points into files_ and holds until the suite is torn down. An unknown name
  // throws, which fails the test that asked for it.
  static const Bytes& File(std::string_view name) {
    for (const auto& file : *files_) {
      if (file.name == name) return file.bytes;
    }
    throw std::runtime_error("no " + std::string(name));
  }
  // The text of the zero-terminated field of the given width at offset.
  static std::string TextAt(ByteView data, std::size_t offset, std::size_t width) {
    // The text ends at the first zero, so the width may reach into what follows: 21 bytes from
    // "Alkari" take in the start of "Bulrathi" and still give "Alkari".
    return FixedTextToString(data.subspan(offset, width));
  }
  // Asserts that [offset, offset + size) lies inside one record of the archive.
  static void ExpectInsideARecord(const Bytes& archive, std::size_t offset, std::size_t size) {
    bool inside = false;
    for (const auto& place : ListLbxRecords(archive)) {
      // Both ends are held against the same record, so a range that straddles two records fails.
      // The end is exclusive and may equal place.end.
      inside = inside || (place.start <= std::int64_t(offset) && std::int64_t(offset + size) <= place.end);
    }
    EXPECT_TRUE(inside) << offset << " + " << size;
  }

  static std::vector<SampleFile>* files_;
};
std::vector<SampleFile>* SampleGameTest::files_ = nullptr;

TEST_F(SampleGameTest, IsTheSameByteForByteOnEveryRun) {
  const auto again = SampleGameFiles();
  // Fatal on a mismatch, because the loop indexes both lists by the same number.
  ASSERT_EQ(again.size(), files_->size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, (*files_)[i].name);
    EXPECT_TRUE(again[i].bytes == (*files_)[i].bytes) << again[i].name;
  }
}

TEST_F(SampleGameTest, EveryArchiveIsWellFormed) {
  for (const auto& file : *files_) {
    // The saved game is not an LBX archive and has no list of records.
    if (file.name.ends_with(".GAM")) continue;
    SCOPED_TRACE(file.name);
    const auto places = ListLbxRecords(file.bytes);
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(Bytes(file.bytes.begin() + 2, file.bytes.begin() + 6), (Bytes{0xAD, 0xFE, 0x00, 0x00}));
    EXPECT_EQ(places.front().start, 2048);
    // The records lie end to end from 2048 to the file's last byte, with no gap and no overlap.
    for (std::size_t n = 1; n < places.size(); ++n) EXPECT_EQ(places[n].start, places[n - 1].end);
    EXPECT_EQ(places.back().end, std::int64_t(file.bytes.size()));
  }
}

TEST_F(SampleGameTest, TheRaceTablesHoldEachRaceWhereTheGameKeepsIt) {
  const auto& strings = File("ESTRINGS.LBX");
  const auto& stuff = File("RACESTUF.LBX");
  const auto& stars = File("STARNAME.LBX");
  const auto& rulers = File("RACENAME.LBX");
  const auto& ships = File("SHIPNAME.LBX");
  EXPECT_EQ(strings[16262], 0) << "the names follow a string's end";
  // The names are packed, so the place of each depends on the lengths before it: "Alkari" is at
  // 16263 and "Bulrathi" at 16263 + 6 + 1 = 16270.
  std::size_t at = 16263;
  for (int n = 0; n < kSampleRaceCount; ++n) {
    SCOPED_TRACE(n);
    const auto race = SampleGameRace(n);
    EXPECT_EQ(race.name, kSampleRaceNames[static_cast<std::size_t>(n)]);
    EXPECT_EQ(TextAt(strings, at, 21), race.name);
    ExpectInsideARecord(strings, at, race.name.size() + 1);
    at += race.name.size() + 1;

    // These rows have a fixed width of 31 bytes, so race 12 starts at 6288 + 372 = 6660.
    const auto picks = 6288 + 31 * std::size_t(n);
    EXPECT_EQ(Bytes(stuff.begin() + std::ptrdiff_t(picks), stuff.begin() + std::ptrdiff_t(picks + 31)),
              Bytes(race.picks.begin(), race.picks.end()));
    ExpectInsideARecord(stuff, picks, 31);

    // The star, ruler and ship tables all start at 2052, four bytes into the first record, which
    // begins at 2048.
    EXPECT_EQ(TextAt(stars, 2052 + 15 * std::size_t(n), 15), race.homeStar);
    ExpectInsideARecord(stars, 2052 + 15 * std::size_t(n), 15);
    // Eight rulers of 20 bytes make the 160 of a race: ruler 2 of race 1 is at 2052 + 160 + 40 =
    // 2252.
    for (std::size_t r = 0; r < 8; ++r)
      EXPECT_EQ(TextAt(rulers, 2052 + 160 * std::size_t(n) + 20 * r, 20), race.rulers[r]);
    ExpectInsideARecord(rulers, 2052 + 160 * std::size_t(n), 160);
    for (std::size_t c = 0; c < 6; ++c) {
      for (std::size_t s = 0; s < 8; ++s) {
        // Eight names of 16 bytes make a group of 128, and six groups make the 768 of a race: race
        // 1, group 2, ship 3 is at 2052 + 768 + 256 + 48 = 3124.
        EXPECT_EQ(TextAt(ships, 2052 + 768 * std::size_t(n) + 128 * c + 16 * s, 16), race.ships[c][s]);
      }
    }
    ExpectInsideARecord(ships, 2052 + 768 * std::size_t(n), 768);
  }
}

// The limits are one less than the field widths of 15, 20 and 16 bytes, which leaves room for the
// zero.
TEST_F(SampleGameTest, NamesFitTheirFieldsWithTheirZero) {
  for (int n = 0; n < kSampleRaceCount; ++n) {
    const auto race = SampleGameRace(n);
    EXPECT_LE(race.homeStar.size(), 14u);
    for (const auto& ruler : race.rulers) EXPECT_LE(ruler.size(), 19u);
    for (const auto& ships : race.ships) {
      for (const auto& ship : ships) EXPECT_LE(ship.size(), 15u);
    }
  }
}

TEST_F(SampleGameTest, ThePaletteHoldsAFewColoursTwice) {
  const auto palette = SamplePalette();
  std::set<std::tuple<int, int, int>> distinct;
  for (const auto& c : palette) {
    EXPECT_EQ(c.flag, 1);
    EXPECT_LE(std::max({c.red, c.green, c.blue}), 63);
    // The set keeps one of each colour, so repeats lower its size. The flag is left out because it
    // is 1 throughout.
    distinct.insert({c.red, c.green, c.blue});
  }
  EXPECT_EQ(distinct.size(), 252u);
  EXPECT_EQ(ExtractLbxRecord(File("FONTS.LBX"), 1), EncodePalette(palette));
  test::TempDir dir;
  WriteSamplePaletteFile(dir / "lbPal.rgb");
  EXPECT_EQ(dir.Read("lbPal.rgb"), EncodePalette(palette));
}

TEST_F(SampleGameTest, RacePicturesAreInTheGamesFormWithOwnPalettesOfTheirOwn) {
  const auto palette = SamplePalette();
  const std::vector<RawColour> lowerHalf(palette.begin(), palette.begin() + 128);
  // Kept as text: GCC 12 at -O3 warns of the memcmp in comparing byte vectors (-Wstringop-overread).
  std::set<std::string> small, large;
  std::set<std::string> ownPalettes;
  const auto text = [](auto begin, auto end) { return std::string(begin, end); };
  int moved = 0;
  for (int n = 0; n < kSampleRaceCount; ++n) {
    SCOPED_TRACE(n);
    const auto s = ExtractLbxRecord(File("RACES.LBX"), n + 32);
    ASSERT_EQ(s.size(), 7416u);
    EXPECT_EQ(s, EncodeRacePicture(SampleSmallPicture(n), palette));
    // Turning a picture into a bitmap and back must lose nothing, or the comparison after the
    // mapping below would prove nothing.
    EXPECT_EQ(BitmapToPicture(PictureToBitmap(s, palette), palette), s);
    // The target is the picture's own palette, so colours stay as they are, but a pixel can move
    // to another index that holds the same colour. Each picture changed in this way adds 1 to
    // moved.
    const auto mapped = MapBitmap(PictureToBitmap(s, palette), ToGamePalette(palette), kSmallPictureLimit);
    moved += BitmapToPicture(mapped, palette) != s;
    small.insert(text(s.begin(), s.end()));

    const auto l = ExtractLbxRecord(File("RACESEL.LBX"), n + 15);
    ASSERT_EQ(l.size(), 96496u);
    // The first own colour and the number of own colours are both 128, so the picture brings
    // entries 128 to 255. They are stored from byte 24 at four bytes each and end at 24 + 512 =
    // 536.
    EXPECT_EQ(GetU16(l, 20), 128);
    EXPECT_EQ(GetU16(l, 22), 128);
    std::vector<RawColour> own;
    for (std::size_t i = 0; i < 128; ++i) own.push_back(GetRawColour(l, 24 + 4 * i));
    EXPECT_EQ(own, SampleLargePicturePalette(n).colours);
    EXPECT_NE(own, lowerHalf);
    ownPalettes.insert(text(l.begin() + 24, l.begin() + 24 + 4 * 128));
    const auto pixels = ReadPicturePixels(l, ParsePictureHeader(l)).pixels;
    EXPECT_GE(*std::min_element(pixels.begin(), pixels.end()), 128) << "a wide picture shows its own colours";
    large.insert(text(l.begin(), l.end()));
  }
  EXPECT_EQ(small.size(), 13u) << "every race looks different";
  EXPECT_EQ(large.size(), 13u);
  EXPECT_EQ(ownPalettes.size(), 13u);
  EXPECT_GT(moved, 0) << "a colour mapping moves pixels to the repeated colours";
}

TEST_F(SampleGameTest, TheBackgroundsOwnPaletteAgreesWithThePalette) {
  const auto& races = File("RACES.LBX");
  const auto background = ExtractLbxRecord(races, 0);
  const auto header = ParsePictureHeader(background);
  // Without own colours the loop below would overlay nothing and the comparison would say nothing
  // about the background.
  ASSERT_TRUE(header.HasOwnPalette());
  EXPECT_GE(header.width, 100);
  // Starts from the palette in FONTS.LBX and lays the background's own colours over it. Equality
  // at the end means that showing the background changes no colour.
  auto overlaid = ParsePalette(ExtractLbxRecord(File("FONTS.LBX"), 1));
  for (std::size_t i = 0; i < header.ownColours; ++i) {
    overlaid[header.firstOwnColour + i] = GetRawColour(background, 24 + 4 * i);
  }
  EXPECT_EQ(overlaid, SamplePalette());
}

TEST_F(SampleGameTest, TheSavedGameHoldsEightPlayerRecords) {
  const auto& game = File("SAVE1.GAM");
  ASSERT_GE(game.size(), 109070u + 8 * 3753);
  std::set<std::string_view> slots(kSampleRaceNames.begin(), kSampleRaceNames.end());
  int humans = 0, strangers = 0;
  bool ended = false;
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Records of 3753 bytes follow each other from 109070, so the second player is at 112823.
    const auto at = 109070 + 3753 * i;
    const auto& player = kSamplePlayers[i];
    EXPECT_EQ(TextAt(game, at + 21, 21), player.race);
    if (player.race.empty()) {
      EXPECT_EQ(game[at + 21], 0);
      // The first record without a race name ends the list of players. Records after it are still
      // compared with kSamplePlayers but no longer counted.
      ended = true;
      continue;
    }
    EXPECT_EQ(game[at + 39], player.personality);
    EXPECT_EQ(game[at + 40], player.objective);
    if (ended) continue;
    // An objective of 100 marks the human player, and a stranger is a player whose race is not
    // among the built-in names. The sample has one of each.
    humans += player.objective == 100;
    strangers += slots.count(player.race) == 0;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(humans, 1);
  EXPECT_EQ(strangers, 1);
}

TEST_F(SampleGameTest, WritesItsFilesAndRefusesADirectoryWithGameFiles) {
  test::TempDir dir;
  WriteSampleGame(dir / "orion2");
  for (const auto& file : *files_) EXPECT_TRUE(dir.Read("orion2/" + file.name) == file.bytes) << file.name;

  test::TempDir installed;
  // The name is in lower case, yet it counts as a game file. The refusal comes before anything is
  // written: the old bytes stay and no ESTRINGS.LBX appears.
  installed.Write("races.lbx", Bytes{1, 2, 3});
  EXPECT_THROW(WriteSampleGame(installed.path()), FileError);
  EXPECT_EQ(installed.Read("races.lbx"), (Bytes{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(installed / "ESTRINGS.LBX"));
}

}  // namespace
}  // namespace vh
