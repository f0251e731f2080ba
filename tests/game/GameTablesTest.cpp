/*
 * Checks how race names and table entries are read from and written to the byte layout of the
 * game's files. The tests build small files in memory, put entries at the places the table
 * descriptions give, read them back and compare both with a race record. Values are chosen to
 * differ between slots and to fill fields to their limits, so an error of one byte or one slot
 * shows up. Text taken from the strings file keeps its terminating zero, which the expected
 * lengths include.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/FixedText.h"
#include "game/GameTables.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

// A string file whose race names start at their offset, followed by more strings.
Bytes StringsWith(const std::vector<std::string>& names, const std::string& after = "More\0text", bool endZero = true) {
  // Filler without a zero up to the first name, so that a search beginning too early would return
  // the filler with the name.
  Bytes bytes(game_table::kRaceNames.first, 'x');
  for (std::size_t i = 0; i < names.size(); ++i) {
    bytes.insert(bytes.end(), names[i].begin(), names[i].end());
    // With endZero false the last name is left open, which imitates a file cut off in the middle
    // of it.
    if (i + 1 < names.size() || endZero) bytes.push_back(0);
  }
  bytes.insert(bytes.end(), after.begin(), after.end());
  return bytes;
}

std::string Text(const Bytes& name) { return std::string(name.begin(), name.end()); }

TEST(RaceNameFromStringsTest, CountsZeroBytesFromTheFirstName) {
  std::vector<std::string> names;
  for (int i = 0; i < 13; ++i) names.push_back("Name" + std::to_string(i));
  const auto strings = StringsWith(names);
  // The length is passed because the literal contains a zero: five letters and the terminator make
  // six bytes.
  EXPECT_EQ(Text(RaceNameFromStrings(strings, 0)), std::string("Name0\0", 6));
  EXPECT_EQ(Text(RaceNameFromStrings(strings, 12)), std::string("Name12\0", 7));
}

// The limit counts characters without the zero, so 20 letters give 21 bytes, and the 21st letter
// throws instead of being cut off.
TEST(RaceNameFromStringsTest, TwentyCharactersFitTwentyOneDoNot) {
  const std::string twenty(20, 'T');
  const auto fits = RaceNameFromStrings(StringsWith({"A", twenty}), 1);
  ASSERT_EQ(fits.size(), 21u);
  EXPECT_EQ(fits[20], 0);
  EXPECT_THROW(RaceNameFromStrings(StringsWith({std::string(21, 'L')}), 0), GameTableError);
}

TEST(RaceNameFromStringsTest, EndOfFileBeforeTheNameIsComplete) {
  const struct {
    const char* name;
    Bytes strings;
    std::size_t n;
  } cases[] = {
      {"CutInsideTheName", StringsWith({"Alpha", "Bet"}, "", false), 1},
      {"TooFewNames", StringsWith({"Alpha"}, "", true), 3},
      {"NoNamesAtAll", Bytes(100, 0), 0},
  };
  for (const auto& c : cases) EXPECT_THROW(RaceNameFromStrings(c.strings, c.n), GameTableError) << c.name;
}

TEST(GameTablesTest, TakesAndGivesOnlyTheTableBytes) {
  using namespace game_table;
  const auto source = test::MakeRace("Zorgon", "A homeworld name");  // 16 characters: the table keeps 15
  // Each file is its header plus thirteen entries, just long enough for all slots.
  Bytes ships(2052 + 768 * 13), rulers(2052 + 160 * 13), stars(2052 + 15 * 13), stuff(6288 + 31 * 13);
  PutBlock(ships, kShips.Place(4), TableEntry(kShips, source));
  PutBlock(rulers, kRulers.Place(4), TableEntry(kRulers, source));
  // The table has room for 15 bytes of the home star, so the 16th character of the source never
  // reaches it.
  PutBlock(stars, kHomeStars.Place(4), std::span(source.HomeworldName).first(15));
  PutBlock(stuff, kPicks.Place(4), source.Picks);

  RaceRecord record;
  // Markers in places the tables do not cover: a ninth ruler, when the table holds eight, and the
  // 16th byte of the home star. Taking an entry must leave both alone.
  record.RulerNames[8][0] = 'K';
  record.HomeworldName[15] = 'K';
  TakeTableEntry(kShips, ships, 4, record);
  TakeTableEntry(kRulers, rulers, 4, record);
  TakeTableEntry(kHomeStars, stars, 4, record);
  TakeTableEntry(kPicks, stuff, 4, record);
  EXPECT_EQ(record.Picks, source.Picks);
  EXPECT_EQ(FixedTextToString(std::span(record.HomeworldName).first(15)), "A homeworld nam");
  EXPECT_EQ(record.HomeworldName[15], 'K');
  EXPECT_EQ(record.RulerNames[8][0], 'K');
  EXPECT_EQ(record.ShipNames[5][7], source.ShipNames[5][7]);
  EXPECT_EQ(TableEntry(kRulers, record), TableEntry(kRulers, source));
  EXPECT_EQ(TableEntry(kShips, record), TableEntry(kShips, source));
  // Entry 4 ends at 2052 + 768 * 5 = 5892 and this file has 5891 bytes, so a single missing byte
  // must raise an error and not give a shortened entry.
  EXPECT_THROW(TakeTableEntry(kShips, Bytes(2052 + 768 * 4 + 767), 4, record), RangeError);
}

// The bytes of each name in its entry, at the offsets the game reads them from.
TEST(GameTablesTest, EntriesHoldTheNamesAtTheirDocumentedBytes) {
  using namespace game_table;
  const auto race = test::MakeRace("Zorgon", "Homeworld");
  const auto rulers = TableEntry(kRulers, race);
  const auto ships = TableEntry(kShips, race);
  // Eight rulers of 20 bytes make 160, and six classes of eight ships of 16 bytes make 768.
  ASSERT_EQ(rulers.size(), 160u);
  ASSERT_EQ(ships.size(), 768u);
  for (std::size_t r = 0; r < 8; ++r) {
    EXPECT_TRUE(std::equal(rulers.begin() + 20 * r, rulers.begin() + 20 * (r + 1), race.RulerNames[r].begin()));
  }
  for (std::size_t c = 0; c < 6; ++c) {
    for (std::size_t s = 0; s < 8; ++s) {
      // Ships of one class lie together. Ship 7 of class 5 begins at 128 * 5 + 16 * 7 = 752, so
      // its 16 bytes end exactly at 768.
      const auto at = ships.begin() + static_cast<std::ptrdiff_t>(128 * c + 16 * s);
      EXPECT_TRUE(std::equal(at, at + 16, race.ShipNames[c][s].begin())) << "class " << c << ", ship " << s;
    }
  }
  EXPECT_EQ(TableEntry(kHomeStars, race), Bytes(race.HomeworldName.begin(), race.HomeworldName.begin() + 15));
  EXPECT_EQ(TableEntry(kPicks, race), Bytes(race.Picks.begin(), race.Picks.end()));
}

TEST(GameTablesTest, ABlockIsTheSlotsEntriesInOrder) {
  RaceTable races;
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    const auto number = std::to_string(n);
    // The slot number goes into a value of every table, mostly into its last name, so no two slots
    // share an entry.
    races[n] = test::MakeRace("Zorgon", "Star " + number);
    races[n].Picks[2] = static_cast<std::uint8_t>(n);
    EXPECT_TRUE(SetFixedText(races[n].RulerNames[7], "Ruler of " + number));
    EXPECT_TRUE(SetFixedText(races[n].ShipNames[5][7], "Ship of " + number));
  }
  for (const auto& table : game_table::kTables) {
    // Filler up to the table's start puts the block at the offset it has in the real file.
    Bytes file(table.first, 'x');
    const auto block = TableBlock(table, races);
    file.insert(file.end(), block.begin(), block.end());
    ASSERT_EQ(file.size(), table.End()) << table.file;
    for (std::size_t n = 0; n < kSlotCount; ++n) {
      RaceRecord record;
      TakeTableEntry(table, file, n, record);
      EXPECT_EQ(TableEntry(table, record), TableEntry(table, races[n])) << table.file << ", slot " << n;
      // Compares with the next slot, wrapping from the last to the first. If neighbours were
      // equal, the check above could not notice an entry read from the wrong slot.
      EXPECT_NE(TableEntry(table, record), TableEntry(table, races[(n + 1) % kSlotCount])) << table.file;
    }
  }
}

TEST(NamesBufferTest, JoinsTheNamesWithOneZeroBetween) {
  RaceTable races;
  for (std::size_t s = 0; s < kSlotCount; ++s) EXPECT_TRUE(SetFixedText(races[s].RaceName, std::string(1, 'a' + s)));
  EXPECT_TRUE(SetFixedText(races[1].RaceName, std::string(20, 'B')));
  const auto buffer = NamesBuffer(races);
  // The last name gets no zero, since the rest of the strings file begins with it. The 22 bytes
  // after the long name are eleven zeros, each followed by a letter from c to m.
  EXPECT_EQ(Text(buffer),
            std::string("a\0", 2) + std::string(20, 'B') + std::string("\0c\0d\0e\0f\0g\0h\0i\0j\0k\0l\0m", 22));
  // Filling the whole field leaves no zero to end the name, which has to be refused, not read
  // beyond.
  races[7].RaceName.fill('F');
  EXPECT_THROW(NamesBuffer(races), GameTableError);
}

}  // namespace
}  // namespace vh
