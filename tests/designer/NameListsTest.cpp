/*
 * Checks how names typed in the designer reach the fixed-size fields of a race record, and how
 * built-in race files and name options are called. Names arrive as UTF-8 and are stored as
 * Windows-1252, cut to the field's length and filled up with zeros.
 */
#include <gtest/gtest.h>

#include "base/FixedText.h"
#include "designer/NameLists.h"

namespace vh {
namespace {

TEST(NameListsTest, BuiltInRaceFilesAreNamedAfterTheirFirstEightLetters) {
  EXPECT_EQ(BuiltInRaceFile(0), "Alkari.rac");
  EXPECT_EQ(BuiltInRaceFile(8), "Mrrshan.rac");
  EXPECT_EQ(BuiltInRaceFile(11), "Silicoid.rac");
  // Trilarian has nine letters, so its file name loses the last one.
  EXPECT_EQ(BuiltInRaceFile(12), "Trilaria.rac");
  EXPECT_EQ(NamesOptionCaption(12), "Trilarian");
  EXPECT_EQ(NamesOptionCaption(kCustomNamesOption), "Custom...");
}

TEST(NameListsTest, ShipBoxesRunClassByClass) {
  RaceRecord race{};
  ASSERT_EQ(NameBoxCount(NameList::Ships), 48u);
  for (std::size_t box = 0; box < 48; ++box) ASSERT_TRUE(StoreName(race, NameList::Ships, box, std::to_string(box)));
  // Each class has eight boxes: box 13 is 1 * 8 + 5 and box 47 is 5 * 8 + 7. The 48 boxes fill
  // classes 0 to 5, so class 6 stays zero.
  EXPECT_EQ(FixedTextToString(race.ShipNames[1][5]), "13");
  EXPECT_EQ(FixedTextToString(race.ShipNames[5][7]), "47");
  EXPECT_EQ(NameText(race, NameList::Ships, 47), "47");
  EXPECT_EQ(race.ShipNames[6][0][0], 0);
}

TEST(NameListsTest, StoringANameWritesOnlyItsUsedBytes) {
  RaceRecord race{};
  race.RulerNames[2].fill('z');
  EXPECT_TRUE(StoreName(race, NameList::Rulers, 2, "A name longer than twenty"));
  EXPECT_EQ(NameText(race, NameList::Rulers, 2), "A name longer than t");
  // The twenty characters take bytes 0 to 19; the z shows that nothing was written beyond them.
  EXPECT_EQ(race.RulerNames[2][20], 'z');
  EXPECT_FALSE(StoreName(race, NameList::Rulers, 2, "\xce\xa9"));  // omega: no Windows-1252 code
  // A refused name leaves the stored one as it was.
  EXPECT_EQ(NameText(race, NameList::Rulers, 2), "A name longer than t");
  EXPECT_TRUE(StoreName(race, NameList::Rulers, 2, ""));
  EXPECT_EQ(race.RulerNames[2][0], 0);
  EXPECT_EQ(race.RulerNames[2][19], 0);
  EXPECT_FALSE(HasFirstName(race, NameList::Rulers));
}

TEST(NameListsTest, BoxTextIsCutToItsCharactersAndZeroFilled) {
  std::array<std::uint8_t, 6> field;
  // A non-zero fill proves that the closing zero is written. The limit of 5 counts converted
  // characters, so the exclamation mark is dropped.
  field.fill(0x55);
  EXPECT_TRUE(SetFixedText(field, "Caf\xc3\xa9s!", 5));  // the e-acute is one Windows-1252 byte
  EXPECT_EQ(field, (std::array<std::uint8_t, 6>{'C', 'a', 'f', 0xE9, 's', 0}));
}

}  // namespace
}  // namespace vh
