/*
 * Checks the race library on the calling thread, without a worker or a window. Records built in
 * memory become LibraryRace rows, and VisibleRaces turns a filter, a column and a direction into
 * the indexes of the rows to show, which Names maps back for comparison. Further tests keep
 * folders in a temporary settings file, derive the sources from them and the slots, and let
 * ScanRaceLibrary pass each race or unreadable file it meets to a callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stop_token>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "shell/RaceLibrary.h"
#include "shell/SettingKeys.h"
#include "support/RaceFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

// The picks are cleared first, so only the government and the bytes in ticked, each set to 1, are
// left in them. The default government, 2, reads as Dictatorship in the summary.
RaceRecord Race(std::string_view name, std::string_view homeworld, std::initializer_list<std::size_t> ticked,
                std::uint8_t government = 2) {
  auto race = test::MakeRace(name, homeworld);
  race.Picks.fill(0);
  race.Picks[pick::Government] = government;
  for (const auto byte : ticked) race.Picks[byte] = 1;
  race.SmallPicDefault = kDefaultPicture;
  return race;
}

LibraryRace Row(const RaceRecord& race, const std::string& file) {
  return MakeLibraryRace(PathFromUtf8(file), race, LibrarySources{});
}

// Telepathic is byte 25, Lithovore 18, Aquatic 12.
const std::vector<LibraryRace>& Races() {
  static const std::vector<LibraryRace> races = {
      Row(Race("Zorgon", "Zorg Prime", {25}), "/r/zorgon.rac"),           // Dictatorship, Telepathic: 140
      Row(Race("alkari", "Altair", {18}, 4), "/q/alkari.rac"),            // Democracy, Lithovore: 30
      Row(Race("Mer Folk", "Tidewater", {12, 25}, 0), "/r/merfolk.rac"),  // Feudal, Aquatic, Telepathic: 130
  };
  return races;
}

std::vector<std::string> Names(const std::vector<std::size_t>& shown) {
  std::vector<std::string> names;
  for (const auto i : shown) names.push_back(Races()[i].name);
  return names;
}

struct FilterCase {
  const char* name;
  const char* filter;
  std::vector<std::string> shown;
};

class LibraryFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(LibraryFilterTest, MatchesNameHomeworldAndSummary) {
  EXPECT_EQ(Names(VisibleRaces(Races(), GetParam().filter, LibraryColumn::Name, false)), GetParam().shown);
}

// The filter is split at blanks and a row must hold every word, though not all in one field:
// altair is alkari's homeworld and democracy is in its summary. "telepathic aquatic" leaves out
// Zorgon, which lacks the second. "merfolk" finds nothing, because only the file name spells it
// without a blank.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryFilterTest,
                         testing::Values(FilterCase{"Empty", "", {"alkari", "Mer Folk", "Zorgon"}},
                                         FilterCase{"OnlyBlanks", "  ", {"alkari", "Mer Folk", "Zorgon"}},
                                         FilterCase{"SummaryWord", "Telepathic", {"Mer Folk", "Zorgon"}},
                                         FilterCase{"CaseAside", "tELEPATHIC", {"Mer Folk", "Zorgon"}},
                                         FilterCase{"PartOfAName", "zorg", {"Zorgon"}},
                                         FilterCase{"Homeworld", "Tidewater", {"Mer Folk"}},
                                         FilterCase{"EveryWordMustMatch", "telepathic aquatic", {"Mer Folk"}},
                                         FilterCase{"WordsInDifferentFields", "altair democracy", {"alkari"}},
                                         FilterCase{"NameWithABlank", "Mer Folk", {"Mer Folk"}},
                                         FilterCase{"Nothing", "Warlord", {}},
                                         FilterCase{"FileNamesAreNotSearched", "merfolk", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SortCase {
  const char* name;
  LibraryColumn column;
  bool descending;
  std::vector<std::string> shown;
};

class LibrarySortTest : public testing::TestWithParam<SortCase> {};

TEST_P(LibrarySortTest, SortsByTheColumn) {
  EXPECT_EQ(Names(VisibleRaces(Races(), "", GetParam().column, GetParam().descending)), GetParam().shown);
}

// By number the scores run 30, 130, 140; as text, 30 would come last. Summaries compare as
// Democracy, Dictatorship, Feudal. For the folder /q comes before /r, and the file name settles
// the two rows in /r. Race sets no personality, so the three rows tie there and fall back to the
// file.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibrarySortTest,
    testing::Values(SortCase{"NameCaseAside", LibraryColumn::Name, false, {"alkari", "Mer Folk", "Zorgon"}},
                    SortCase{"NameDescending", LibraryColumn::Name, true, {"Zorgon", "Mer Folk", "alkari"}},
                    SortCase{"Homeworld", LibraryColumn::Homeworld, false, {"alkari", "Mer Folk", "Zorgon"}},
                    SortCase{"ScoreAsANumber", LibraryColumn::Score, false, {"alkari", "Mer Folk", "Zorgon"}},
                    SortCase{"ScoreDescending", LibraryColumn::Score, true, {"Zorgon", "Mer Folk", "alkari"}},
                    SortCase{"Summary", LibraryColumn::Summary, false, {"alkari", "Zorgon", "Mer Folk"}},
                    SortCase{"FileName", LibraryColumn::File, false, {"alkari", "Mer Folk", "Zorgon"}},
                    SortCase{"FolderThenFile", LibraryColumn::Folder, false, {"alkari", "Mer Folk", "Zorgon"}},
                    SortCase{"TiesByFile", LibraryColumn::Personality, false, {"alkari", "Mer Folk", "Zorgon"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The designer's words and the summary's both find a race.
TEST(RaceLibraryTest, TheFilterFindsTheDesignersWordsAndTheSummarys) {
  auto rich = Race("Rich Ones", "Gold", {});
  rich.Picks[pick::Richness] = kRichHomeworld;
  rich.Picks[1] = 2;  // +50% Growth, "+50% Pop" in the summary
  const std::vector<LibraryRace> races = {Row(rich, "/r/rich.rac"), Row(Race("Plain", "Grey", {}), "/r/plain.rac")};
  // The name already holds "Rich", so "Homeworld" and "hw" are the words that test the pick's two
  // wordings. Plain must stay out each time, which leaves index 0 alone.
  for (const auto* filter : {"Rich Homeworld", "rich hw", "Population Growth", "+50% Pop"}) {
    EXPECT_EQ(VisibleRaces(races, filter, LibraryColumn::Name, false), std::vector<std::size_t>{0}) << filter;
  }
}

// É and é lie 32 code points apart, but Œ and œ are neighbours and Ÿ and ÿ lie 121 apart, so one
// fixed offset between capital and small letters would not find the second race.
TEST(RaceLibraryTest, TheFilterTakesAccentedCapitalsAsSmallLetters) {
  const std::vector<LibraryRace> races = {Row(Race("Élan", "Öland", {}), "/r/elan.rac"),
                                          Row(Race("Œuvre", "Ÿser", {}), "/r/oeuvre.rac")};
  const std::vector<std::size_t> elan{0}, oeuvre{1}, none{};
  for (const auto* filter : {"élan", "ÉLAN", "ölAND"}) {
    EXPECT_EQ(VisibleRaces(races, filter, LibraryColumn::Name, false), elan) << filter;
  }
  EXPECT_EQ(VisibleRaces(races, "œUVRE ÿSER", LibraryColumn::Name, false), oeuvre);
  // A word in letters no race file holds finds nothing, rather than every race.
  EXPECT_EQ(VisibleRaces(races, "Элан", LibraryColumn::Name, false), none);
  EXPECT_EQ(VisibleRaces(races, "elan", LibraryColumn::Name, false), none) << "accents are kept";
}

TEST(RaceLibraryTest, EveryColumnHasAKeyThatNamesItBack) {
  for (std::size_t c = 0; c < kLibraryColumnCount; ++c) {
    // The cast needs the columns to be numbered from 0 without gaps. Two columns sharing a key
    // would fail here, as one of them would come back as the other.
    const auto column = static_cast<LibraryColumn>(c);
    EXPECT_EQ(LibraryColumnOfKey(LibraryColumnKey(column)), column);
  }
  EXPECT_EQ(LibraryColumnOfKey("Score"), LibraryColumn::Score);
  EXPECT_FALSE(LibraryColumnOfKey("size"));
}

TEST(RaceLibraryTest, ARowShowsTheRaceAsTheSlotsDo) {
  auto race = Race("Zorgon", "Zorg Prime", {25});
  race.Personality = 1;
  race.Objective = kNoneChosen;
  const auto row = Row(race, "/r/zorgon.rac");
  EXPECT_EQ(row.name, "Zorgon");
  EXPECT_EQ(row.homeworld, "Zorg Prime");
  EXPECT_EQ(row.summary, "Dictatorship, Telepathic");
  EXPECT_EQ(row.score, 140);
  EXPECT_EQ(row.cost, 6);
  EXPECT_EQ(row.personality, "Ruthless");
  EXPECT_EQ(row.objective, "(Default)");
  EXPECT_EQ(row.folder(), PathFromUtf8("/r"));
  // A code that has no name is shown by its number instead of failing or leaving the cell blank.
  race.Personality = 9;
  EXPECT_EQ(Row(race, "/r/zorgon.rac").personality, "(code 9)");
}

// ws is built from ui and from paths under dir, so both must be declared before it. SetUp makes
// only the data folder; a test that needs files in another one creates it itself.
struct LibraryFolderTest : testing::Test {
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  Workspace ws{ui, dir / "data", dir / "data"};
  Settings settings{dir / "MOO2VxHl.ini"};

  void SetUp() override { std::filesystem::create_directories(ws.dataDir); }
};

// The result says whether the list changed: false when adding a folder already in it, or removing
// one that is not. The Cyrillic name checks that a path survives being stored as UTF-8.
TEST_F(LibraryFolderTest, FoldersAreAddedOnceAndRemovedKeepingTheOthersInOrder) {
  const auto mine = dir / "mine";
  const auto theirs = dir.path() / PathFromUtf8("Расы игроков");
  const auto third = dir / "third";
  EXPECT_TRUE(LibraryFolders(settings).empty());
  EXPECT_TRUE(AddLibraryFolder(settings, mine));
  EXPECT_TRUE(AddLibraryFolder(settings, theirs));
  EXPECT_FALSE(AddLibraryFolder(settings, mine / ""));  // the same folder, spelt with a separator
  EXPECT_TRUE(AddLibraryFolder(settings, third));
  EXPECT_EQ(LibraryFolders(settings), (std::vector<std::filesystem::path>{mine, theirs, third}));
  EXPECT_EQ(settings.Get(setting::LibraryFolder(1)), PathToUtf8(theirs));

  EXPECT_TRUE(RemoveLibraryFolder(settings, mine));
  EXPECT_FALSE(RemoveLibraryFolder(settings, mine));
  EXPECT_EQ(LibraryFolders(settings), (std::vector<std::filesystem::path>{theirs, third}));
  EXPECT_TRUE(RemoveLibraryFolder(settings, third));
  EXPECT_EQ(LibraryFolders(settings), (std::vector<std::filesystem::path>{theirs}));
}

// A path too long is refused by an exception, unlike a duplicate, which just returns false. The
// list is read back to make sure the failed call left it as it was.
TEST_F(LibraryFolderTest, AFolderTheSettingsCannotHoldIsRefusedAndNothingChanges) {
  ASSERT_TRUE(AddLibraryFolder(settings, dir / "mine"));
  EXPECT_THROW(AddLibraryFolder(settings, dir / std::string(300, 'x')), SettingsError);
  EXPECT_EQ(LibraryFolders(settings), (std::vector<std::filesystem::path>{dir / "mine"}));
}

// A bare name such as Darlok.rac is placed in the data folder, while a full path is taken as it
// stands. Slot 0 has no setting, so its entry stays empty.
TEST_F(LibraryFolderTest, SourcesAreTheDataFolderThenTheAddedOnesWithTheSlotsFiles) {
  ASSERT_TRUE(AddLibraryFolder(settings, dir / "mine"));
  settings.Store(setting::Race(2), "Darlok.rac");
  settings.Store(setting::Race(4), PathToUtf8(dir / "mine" / "g.rac"));
  const auto sources = LibrarySourcesOf(ws, settings);
  EXPECT_EQ(sources.folders, (std::vector<std::filesystem::path>{ws.dataDir, dir / "mine"}));
  EXPECT_EQ(sources.slotFiles[2], ws.dataDir / "Darlok.rac");
  EXPECT_EQ(sources.slotFiles[4], dir / "mine" / "g.rac");
  EXPECT_TRUE(sources.slotFiles[0].empty());
  EXPECT_EQ(sources.dataDir, ws.dataDir);
}

TEST_F(LibraryFolderTest, TheFoldersOfTheSlotsRaceFilesComeLastOnceEach) {
  ASSERT_TRUE(AddLibraryFolder(settings, dir / "mine"));
  settings.Store(setting::Race(0), "Alkari.rac");                         // the data folder
  settings.Store(setting::Race(1), PathToUtf8(dir / "mine" / "b.rac"));   // an added folder
  settings.Store(setting::Race(2), PathToUtf8(dir / "saved" / "c.rac"));  // neither
  settings.Store(setting::Race(3), PathToUtf8(dir / "saved" / "d.rac"));
  auto sources = LibrarySourcesOf(ws, settings);
  // LibrarySourcesOf leaves these folders out; AddSlotFolders appends them in place and returns
  // how many were new. Of the four files only c.rac brings one: the first two lie in listed
  // folders and d.rac shares c.rac's.
  EXPECT_EQ(AddSlotFolders(sources), 1u);
  EXPECT_EQ(sources.folders, (std::vector<std::filesystem::path>{ws.dataDir, dir / "mine", dir / "saved"}));
}

// The bitmaps hold two bytes and are still chosen, so a portrait is picked here without being
// decoded. The slot is matched by the race's file path: Darlok.rac is slot 2's file and gets
// RaceS2.bmp, while Other.rac with the same record gets none.
TEST_F(LibraryFolderTest, ThePortraitIsTheRacesOwnElseItsSlotsDefaultElseNone) {
  test::WriteAll(ws.dataDir / "RaceS2.bmp", Bytes{'B', 'M'});
  test::WriteAll(ws.dataDir / "own.bmp", Bytes{'B', 'M'});
  LibrarySources sources;
  sources.dataDir = ws.dataDir;
  sources.slotFiles[2] = ws.dataDir / "Darlok.rac";
  auto race = Race("Darlok", "Nazin", {});
  EXPECT_EQ(MakeLibraryRace(ws.dataDir / "Darlok.rac", race, sources).portrait, ws.dataDir / "RaceS2.bmp");
  EXPECT_EQ(MakeLibraryRace(ws.dataDir / "Other.rac", race, sources).portrait, std::nullopt);
  race.SmallPicDefault = kCustomPicture;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, "own.bmp"));  // relative to the race file's folder
  EXPECT_EQ(MakeLibraryRace(ws.dataDir / "Other.rac", race, sources).portrait, ws.dataDir / "own.bmp");
  // A custom picture that cannot be found falls back to the slot's default, as if none had been
  // named.
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, "missing.bmp"));
  EXPECT_EQ(MakeLibraryRace(ws.dataDir / "Darlok.rac", race, sources).portrait, ws.dataDir / "RaceS2.bmp");
}

struct ScanTest : LibraryFolderTest {
  std::vector<LibraryRace> races;
  std::vector<UnreadableRaceFile> unreadable;

  // The function holds this and fills both lists in the order of delivery, so it must not outlive
  // the fixture.
  std::function<void(LibraryItem)> Collect() {
    return [this](LibraryItem item) {
      if (auto* race = std::get_if<LibraryRace>(&item)) {
        races.push_back(std::move(*race));
      } else {
        unreadable.push_back(std::get<UnreadableRaceFile>(std::move(item)));
      }
    };
  }
};

TEST_F(ScanTest, DamagedFilesAmongGoodOnesAreListedApartWithTheirReason) {
  test::WriteAll(ws.dataDir / "a.rac", EncodeRace(Race("Alpha", "A", {})));
  test::WriteAll(ws.dataDir / "b.rac", Bytes(100, 0));
  const auto old = test::Version920File(Race("Old", "O", {}));
  test::WriteAll(ws.dataDir / "c.rac", old);
  std::filesystem::create_directories(dir / "mine");
  test::WriteAll(dir / "mine" / "d.rac", EncodeRace(Race("Delta", "D", {})));
  test::WriteAll(dir / "mine" / "e.rac", Bytes{});
  LibrarySources sources;
  // gone does not exist and is itself reported as unreadable, after b.rac and the empty e.rac,
  // which makes three. The last entry is the data folder again and must add nothing.
  sources.folders = {ws.dataDir, dir / "mine", dir / "gone", ws.dataDir / ""};
  ScanRaceLibrary(sources, Collect());
  std::vector<std::string> names;
  for (const auto& race : races) names.push_back(race.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Old", "Delta"}));
  ASSERT_EQ(unreadable.size(), 3u);
  EXPECT_EQ(unreadable[0].file, ws.dataDir / "b.rac");
  EXPECT_NE(unreadable[0].reason.find("b.rac"), std::string::npos);
  EXPECT_EQ(unreadable[1].file, dir / "mine" / "e.rac");
  EXPECT_EQ(unreadable[2].file, dir / "gone");
  EXPECT_EQ(test::ReadAll(ws.dataDir / "c.rac"), old);  // an old layout is not converted on disk
}

TEST_F(ScanTest, StopsBetweenTwoFilesOnceAsked) {
  for (const char* name : {"a.rac", "b.rac", "c.rac"})
    test::WriteAll(ws.dataDir / name, EncodeRace(Race(name, "", {})));
  std::stop_source stop;
  LibrarySources sources;
  sources.folders = {ws.dataDir};
  const auto collect = Collect();
  ScanRaceLibrary(
      sources,
      [&](LibraryItem item) {
        collect(std::move(item));
        // The stop is asked for from inside the callback, while the first race is being delivered.
        // That race is kept, and the scan must not deliver either of the two files left.
        stop.request_stop();
      },
      stop.get_token());
  EXPECT_EQ(races.size(), 1u);
}

}  // namespace
}  // namespace vh
