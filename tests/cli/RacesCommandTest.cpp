/*
 * Checks the table and the JSON that the races command prints for folders of race files: order,
 * filter, escaping, errors and the folders used when none is given. The fixture writes three races
 * whose names and scores differ, and Names() reduces a table to its name column so that order can
 * be compared directly. Race files are written by the test itself, so no game and no init are
 * needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/FixedText.h"
#include "shell/RaceLibrary.h"
#include "shell/Settings.h"
#include "support/FileSystemTraits.h"
#include "support/RaceFixtures.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh {
namespace {

// All picks but the government are cleared, so that the scores of two such races differ only by
// their government. The default picture keeps them free of picture files.
RaceRecord Race(std::string_view name, std::uint8_t government) {
  auto race = test::MakeRace(name, std::string(name) + " Prime");
  race.Picks.fill(0);
  race.Picks[pick::Government] = government;
  race.SmallPicDefault = kDefaultPicture;
  return race;
}

struct RacesCommandTest : testing::Test {
  test::TempDir home;
  std::filesystem::path data = home / "data" / "varnex-holl";
  std::filesystem::path races = home / "races";

  void SetUp() override {
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(races);
    test::WriteAll(races / "demo.rac", EncodeRace(Race("Democrats", 4)));   // score 130
    test::WriteAll(races / "feudal.rac", EncodeRace(Race("Feudals", 0)));   // score 240
    test::WriteAll(races / "dicta.rac", EncodeRace(Race("Dictators", 2)));  // score 200
  }

  // The names in the order the table lists them.
  static std::vector<std::string> Names(const std::string& table) {
    // The name is the second column, between the first and second tab. In "\tAlkari\tAlkari Prime"
    // the tabs are at 0 and 7, so 7 - 0 - 1 = 6 characters are taken from position 1.
    std::vector<std::string> names;
    std::size_t at = table.find('\n') + 1;  // after the header
    while (at < table.size()) {
      const auto end = table.find('\n', at);
      const auto line = table.substr(at, end - at);
      const auto first = line.find('\t');
      names.push_back(line.substr(first + 1, line.find('\t', first + 1) - first - 1));
      // The next row starts after this line break, so every row, the last one included, has to end
      // in one.
      at = end + 1;
    }
    return names;
  }
};

TEST_F(RacesCommandTest, ListsTheFoldersGivenSortedAndFiltered) {
  auto result = test::RunVh({"races", races.string()}, home.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The header is compared whole, since scripts reading the table depend on the order of its
  // columns.
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
            "portrait\tname\thomeworld\tsummary\tscore\tpersonality\tobjective\tfile\tfolder");
  EXPECT_EQ(Names(result.out), (std::vector<std::string>{"Democrats", "Dictators", "Feudals"}));
  EXPECT_NE(result.out.find("\tDemocrats\tDemocrats Prime\tDemocracy\t130%\tAggressive\tTechnologist\tdemo.rac\t" +
                            races.string() + "\n"),
            std::string::npos)
      << result.out;

  // The scores are 240, 200 and 130 in this order.
  result = test::RunVh({"races", races.string(), "--sort", "score", "--descending"}, home.path());
  EXPECT_EQ(Names(result.out), (std::vector<std::string>{"Feudals", "Dictators", "Democrats"}));
  // The sort key is accepted with a capital letter, and the filter "dict" finds "Dictators"
  // whatever the case.
  result = test::RunVh({"races", races.string(), "--sort", "Score", "--filter", "dict"}, home.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Names(result.out), (std::vector<std::string>{"Dictators"}));
}

// File names are bytes: a line break or a terminal's escape in one is written as
// an escape in the table, and a byte that is no UTF-8 keeps the JSON valid.
TEST_F(RacesCommandTest, FileNamesAreEscapedInTheTableAndTheJson) {
  // Case-sensitive names serve as the sign of a file system that takes names as plain bytes, which
  // this test needs.
  if (!test::NamesAreCaseSensitive()) GTEST_SKIP() << "names here are Unicode, without these bytes";
  // Clears away the fixture's races, so that the line count below is the header plus the two files
  // written here.
  std::filesystem::remove_all(races);
  std::filesystem::create_directories(races);
  test::WriteAll(races / "two\nlines\x1b[31m.rac", EncodeRace(Race("Democrats", 4)));
  test::WriteAll(races / "bad\xff.rac", EncodeRace(Race("Feudals", 0)));
  auto result = test::RunVh({"races", races.string()}, home.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("\ttwo\\nlines\\x1B[31m.rac\t"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\tbad\\xFF.rac\t"), std::string::npos) << result.out;
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3) << "a line per race";
  // No raw escape byte may reach the terminal, where it would start a colour sequence.
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);

  result = test::RunVh({"races", "--json", races.string()}, home.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("two\\nlines\\u001b[31m.rac"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("bad\\ufffd.rac"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find('\xff'), std::string::npos) << "only UTF-8";
}

TEST_F(RacesCommandTest, AnUnknownSortKeyIsAUsageError) {
  const auto result = test::RunVh({"races", races.string(), "--sort", "size"}, home.path());
  // Neither 0 nor 1: status 1 is what the command gives when some files or folders could not be
  // read, and a usage error must be told apart from that.
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.status, 1);
  EXPECT_NE(result.err.find("size"), std::string::npos);
}

TEST_F(RacesCommandTest, UnreadableFilesGoToStandardErrorAndTheOthersAreStillListed) {
  // Four bytes that begin like a bitmap under a race file's extension, so the content and not the
  // name has to decide.
  test::WriteAll(races / "broken.rac", Bytes{'B', 'M', 0, 0});
  // The second folder is never created; both failures must be reported in one run without stopping
  // the listing.
  const auto result = test::RunVh({"races", "--json", races.string(), (home / "gone").string()}, home.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("Race Library: '" + (races / "broken.rac").string() + "': it is not a race file"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find((home / "gone").string()), std::string::npos) << result.err;
  // The expected text stops where the file's path would begin. A race without a picture has null
  // for its portrait, where the table leaves the column empty.
  EXPECT_NE(result.out.find(R"({"portrait": null, "name": "Democrats", "homeworld": "Democrats Prime", )"
                            R"("summary": "Democracy", "cost": 7, "score": 130, "personality": "Aggressive", )"
                            R"("objective": "Technologist", "file": ")"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("Feudals"), std::string::npos);
  // Listing only reads: the file it could not use is left as it was.
  EXPECT_EQ(test::ReadAll(races / "broken.rac"), (Bytes{'B', 'M', 0, 0}));
}

TEST_F(RacesCommandTest, WithoutFoldersListsTheDataFolderAndTheLibrarysFoldersWithTheSlotsPictures) {
  test::WriteAll(data / "Alkari.rac", EncodeRace(Race("Alkari", 2)));
  // Slots count from 1 and their pictures from 0, so RaceS0.bmp belongs to Race1. Two bytes are
  // enough, as the listing gives only the picture's path.
  test::WriteAll(data / "RaceS0.bmp", Bytes{'B', 'M'});
  Settings settings(home / "config" / "varnex-holl" / "MOO2VxHl.ini");
  // No init has run in this home, so the settings folder has to be made before anything can be
  // stored in it.
  std::filesystem::create_directories(settings.path().parent_path());
  ASSERT_TRUE(AddLibraryFolder(settings, races));
  settings.Store("Races", "Race1", "Alkari.rac");
  const auto result = test::RunVh({"races"}, home.path());
  EXPECT_EQ(result.status, 0) << result.err;
  // Alkari comes from the data folder and the others from the library folder, merged into one
  // sorted list.
  EXPECT_EQ(Names(result.out), (std::vector<std::string>{"Alkari", "Democrats", "Dictators", "Feudals"}));
  // The match must lie right after the header's line break, so the row is the first one and begins
  // with the slot's picture.
  EXPECT_EQ(result.out.find((data / "RaceS0.bmp").string() + "\tAlkari\t"), result.out.find('\n') + 1) << result.out;
}

}  // namespace
}  // namespace vh
