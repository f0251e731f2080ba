/*
 * Checks how races and pictures get out of the game's LBX files. ReadGameRace fills one record;
 * ExtractRaces does so for the thirteen slots and stores a race file and a setting for each;
 * ExtractRacePictures writes the bitmaps. The fixture supplies a sample game, a data directory, a
 * session and a scripted user interface, and a test damages a game file or plants a race file
 * before it calls the code. Results are then read back from the slots, the data directory, the
 * settings and the recorded messages. ExtractRacesIntoSlots, the command around ExtractRaces, is
 * tested for reporting a failure and for when the settings are written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/GameDirectory.h"
#include "game/GameTables.h"
#include "game/RaceExtraction.h"
#include "game/SampleGame.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "lbx/PictureFiles.h"
#include "race/RaceFile.h"
#include "shell/MainWindowCommands.h"
#include "support/Mentions.h"
#include "support/RaceFixtures.h"
#include "support/SampleInstall.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A record whose every byte is 0xAB, so that a byte the tables do not hold shows when it was touched.
RaceRecord Marked() {
  // The mark goes in through EncodeRace and DecodeRace, so it follows the record's file layout;
  // the default record serves to give the buffer its length.
  auto bytes = EncodeRace(RaceRecord{});
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0xAB});
  return DecodeRace(bytes);
}

class RaceExtractionTest : public testing::Test, protected test::SampleGame {
 protected:
  // Tests take the good bytes from GameFile, change a copy and put it back through here, after
  // which gameDir reads the changed file.
  void WriteGameFile(std::string_view name, ByteView bytes) const { test::WriteAll(game / name, bytes); }
  void WriteSamplePalette() const { WriteSamplePaletteFile(data / "lbPal.rgb"); }
};

TEST_F(RaceExtractionTest, ReadGameRaceFillsTheTablesFieldsAndTheFixedValuesOnly) {
  for (int n = 0; n < kSampleRaceCount; ++n) {
    SCOPED_TRACE(n);
    auto record = Marked();
    ReadGameRace(gameDir, static_cast<std::size_t>(n), record);
    test::ExpectSampleRace(record, n);
    // The name's zero is at index size(), so the marks begin one further: "Alkari" has six
    // letters, its zero is at 6 and the first untouched byte is 7.
    for (std::size_t i = SampleGameRace(n).name.size() + 1; i < kRaceNameWidth; ++i)
      EXPECT_EQ(record.RaceName[i], 0xAB);
    // Home star names are 15 bytes wide in the game's table, so 15 is the first index that a name
    // from it cannot reach.
    EXPECT_EQ(record.HomeworldName[15], 0xAB);
    // The table has eight rulers of 20 bytes for a race. Byte 20 of each used ruler and the ninth
    // entry, index 8, therefore stay marked.
    for (std::size_t r = 0; r < kUsedRulers; ++r) EXPECT_EQ(record.RulerNames[r][20], 0xAB);
    EXPECT_EQ(record.RulerNames[8][0], 0xAB);
    // Ships come as six groups of eight names of 16 bytes. Byte 16 of a name, name 8 of a group
    // and group 6 are each the first place past what the table holds.
    EXPECT_EQ(record.ShipNames[0][0][16], 0xAB);
    EXPECT_EQ(record.ShipNames[0][8][0], 0xAB);
    EXPECT_EQ(record.ShipNames[6][0][0], 0xAB);
    EXPECT_EQ(record.CustomTree.Status[5], 0xAB);
    // The picture paths are not filled from the game, so a caller that reuses a record keeps the
    // old paths in it.
    EXPECT_EQ(record.SmallPicPath[0], 0xAB);
    EXPECT_EQ(record.LargePicPath[255], 0xAB);
  }
}

// The names lie one after another, each ended by a zero, and have no fixed places. The new name is
// 14 bytes longer than "Alkari" and shifts the twelve after it, so race 12 still reading
// "Trilarian" shows that a name is found by passing over those before it.
TEST_F(RaceExtractionTest, ANameOfTwentyCharactersFillsTheWholeFieldWithItsZero) {
  auto strings = GameFile("ESTRINGS.LBX");
  const std::string name = "Abcdefghijklmnopqrst";
  // 16263 is where the first name starts. Its six letters go, but the zero after them stays and
  // ends the new name.
  strings.erase(strings.begin() + 16263, strings.begin() + 16263 + 6);  // "Alkari"
  strings.insert(strings.begin() + 16263, name.begin(), name.end());
  WriteGameFile("ESTRINGS.LBX", strings);
  RaceRecord record;
  ReadGameRace(gameDir, 0, record);
  EXPECT_EQ(FixedTextToString(record.RaceName), name);
  // Twenty characters take indexes 0 to 19, which leaves index 20 for the zero.
  EXPECT_EQ(record.RaceName[20], 0);
  ReadGameRace(gameDir, 12, record);
  EXPECT_EQ(FixedTextToString(record.RaceName), "Trilarian");
}

// Each case spoils one file and asks for a race that the file can then not give. The error must be
// a GameTableError that mentions the file's path; an exception of an unrelated type would pass the
// catch and fail the test.
TEST_F(RaceExtractionTest, AGameFileThatCannotGiveTheRaceIsNamedInTheError) {
  const auto strings = GameFile("ESTRINGS.LBX");
  Bytes longName(strings.begin(), strings.begin() + 16263);
  // With its zero this name needs 22 bytes, one more than the longest name that fits.
  longName.insert(longName.end(), 21, 'x');
  longName.push_back(0);
  const auto stuff = GameFile("RACESTUF.LBX");
  // The cuts are placed to suit the race asked for. 16270 is 16263 plus the seven bytes of
  // "Alkari" and its zero, so nothing is left for race 1; 6288 + 31 * 3 + 30 leaves race 3 with 30
  // of its 31 bytes.
  struct Case {
    const char* fault;
    const char* file;
    // Empty stands for a file that is removed, not for one written with no bytes.
    Bytes bytes;
    std::size_t n;
  } cases[] = {
      {"a name longer than 20 characters", "ESTRINGS.LBX", longName, 0},
      {"names cut short by the end of the file", "ESTRINGS.LBX", Bytes(strings.begin(), strings.begin() + 16270), 1},
      {"a picks table too short", "RACESTUF.LBX", Bytes(stuff.begin(), stuff.begin() + 6288 + 31 * 3 + 30), 3},
      {"a missing file", "SHIPNAME.LBX", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // Read before the damage and written back at the end of the loop, which also recreates a
    // removed file, so that each case starts from a whole game.
    const auto before = GameFile(c.file);
    if (c.bytes.empty()) {
      fs::remove(game / c.file);
    } else {
      WriteGameFile(c.file, c.bytes);
    }
    RaceRecord record;
    try {
      ReadGameRace(gameDir, c.n, record);
      ADD_FAILURE() << "no error";
    } catch (const GameTableError& error) {
      EXPECT_TRUE(test::MentionsFile(error.what(), game / c.file)) << error.what();
    }
    WriteGameFile(c.file, before);
  }
}

TEST_F(RaceExtractionTest, ExtractRacesFillsTheSlotsTheRaceFilesAndTheSettings) {
  session.gameDir = gameDir;
  test::WriteAll(data / "Human.rac", EncodeRace(RaceRecord{}));  // a player's file of the same name
  ExtractRaces(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session));
  EXPECT_EQ(ui.statuses, std::vector<std::string>{"Extracting Races..."});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
  // The copy's name is taken from the directory instead of being spelled out. The first entry will
  // do, since one race file was in the way, and the path is copied because the iterator is a
  // temporary.
  const auto kept = std::filesystem::directory_iterator(data / "Replaced Races")->path();
  EXPECT_EQ(ui.messages[0].text, "The game's own races replaced 1 race file in " + Quoted(DirectoryText(data)) +
                                     ": Human.rac. 1 held a race of its own and is kept: Human.rac as " + Quoted(kept) +
                                     ".");
  EXPECT_EQ(test::ReadAll(kept), EncodeRace(RaceRecord{}));
  // In slot order. The stem has at most eight characters, so "Trilarian" gives Trilaria.rac.
  const char* files[] = {"Alkari.rac", "Bulrathi.rac", "Darlok.rac",  "Elerian.rac", "Gnolam.rac",
                         "Human.rac",  "Klackon.rac",  "Meklar.rac",  "Mrrshan.rac", "Psilon.rac",
                         "Sakkra.rac", "Silicoid.rac", "Trilaria.rac"};
  for (int n = 0; n < kSampleRaceCount; ++n) {
    SCOPED_TRACE(n);
    test::ExpectSampleRace(session.races[static_cast<std::size_t>(n)], n);
    EXPECT_EQ(LoadRaceFile(data / files[n]), session.races[static_cast<std::size_t>(n)]);
    // The settings count slots from 1 and the array from 0: Human is n = 5 and stands under Race6.
    EXPECT_EQ(session.settings.GetIniString("Races", "Race" + std::to_string(n + 1), ""), files[n]);
  }
}

// A race file of a built-in race's name is overwritten, but what a player made in it is kept first.
// The record an extraction fills keeps the bytes the game's tables do not hold:
// a picture path of the slot's race before, behind a flag that now says default.
TEST_F(RaceExtractionTest, BytesNoPlayerSetsAreNoRaceOfTheirOwn) {
  session.gameDir = gameDir;
  RaceRecord human;
  ReadGameRace(gameDir, 5, human);
  auto leftover = human;
  EXPECT_TRUE(SetPaddedText(leftover.SmallPicPath, "Zorgon small.bmp"));
  leftover.RulerNames[8][0] = 'Q';  // the ninth ruler, which the game never uses
  test::WriteAll(data / "Human.rac", EncodeRace(leftover));
  // Asked before the extraction, which rewrites the file. The answer is empty although the file's
  // bytes differ from the game's race.
  EXPECT_TRUE(RaceFilesExtractionWouldChange(session.ws, gameDir, session.races).empty());
  ExtractRaces(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session));
  // Replacing and keeping are separate: the file is rewritten and named in the message, yet no
  // copy is made and not even the directory for copies appears.
  EXPECT_FALSE(fs::exists(data / "Replaced Races"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The game's own races replaced 1 race file in " + Quoted(DirectoryText(data)) +
                                     ": Human.rac. None held a race of its own; none was kept.");
}

TEST_F(RaceExtractionTest, ARaceFileThatHoldsSomethingElseIsKeptBeforeItIsReplaced) {
  session.gameDir = gameDir;
  RaceRecord asTheGameHasIt;  // Human, as the game has it...
  ReadGameRace(gameDir, 5, asTheGameHasIt);
  auto personal = asTheGameHasIt;
  personal.Personality = 3;  // ...with the player's own personality
  struct Case {
    const char* name;
    // No value means that there is no Human.rac before the extraction.
    std::optional<Bytes> before;
    bool kept;
  } cases[] = {
      {"no file", std::nullopt, false},
      {"the game's own race", EncodeRace(asTheGameHasIt), false},
      {"the player's edits", EncodeRace(personal), true},
      {"the player's own race of that file name", EncodeRace(test::MakeRace("Humanoids")), true},
      {"a longer file that differs in its tail only",
       [&] {
         // The extra byte follows a complete record and is no part of the race, so the file counts
         // as the game's own.
         auto bytes = EncodeRace(asTheGameHasIt);
         bytes.push_back(7);
         return bytes;
       }(),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies or a race file left by the case before would otherwise be counted in this one. The
    // slots in session.races are not reset and carry over.
    fs::remove_all(data / "Replaced Races");
    fs::remove(data / "Human.rac");
    if (c.before) test::WriteAll(data / "Human.rac", *c.before);
    ExtractRaces(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session));
    std::vector<fs::path> copies;
    if (fs::exists(data / "Replaced Races")) {
      for (const auto& entry : fs::directory_iterator(data / "Replaced Races")) copies.push_back(entry.path());
    }
    // Fatal on a mismatch, because copies[0] is read below.
    ASSERT_EQ(copies.size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_EQ(test::ReadAll(copies[0]), *c.before);
      // Searching backwards from position 0 can match at the start alone, so this tests for a
      // prefix.
      EXPECT_EQ(copies[0].filename().string().rfind("Human ", 0), 0u) << copies[0];
      EXPECT_EQ(copies[0].extension(), ".rac");
      EXPECT_NE(ui.messages.back().text.find(PathToUtf8(copies[0])), std::string::npos) << ui.messages.back().text;
    }
    test::ExpectSampleRace(LoadRaceFile(data / "Human.rac"), 5);
  }
}

// Two races whose names give one file name: the later gets the next free name, and each slot its own file.
TEST_F(RaceExtractionTest, TwoRacesOfOneFileNameGetTwoFiles) {
  session.gameDir = gameDir;
  auto strings = GameFile("ESTRINGS.LBX");
  const std::string one = "Federation One", two = "Federation Two";
  // Takes out "Alkari", its zero and "Bulrathi", 6 + 1 + 8 = 15 bytes. The zero after "Bulrathi"
  // stays and ends the second new name, so the inserted bytes need a zero just between the two.
  strings.erase(strings.begin() + 16263,
                strings.begin() + 16263 + std::string("Alkari").size() + 1 + std::string("Bulrathi").size());
  Bytes names(one.begin(), one.end());
  names.push_back(0);
  names.insert(names.end(), two.begin(), two.end());
  strings.insert(strings.begin() + 16263, names.begin(), names.end());
  WriteGameFile("ESTRINGS.LBX", strings);
  ExtractRaces(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session));
  // Both names shorten to "Federati". The first race gets that stem whole, and the second gives up
  // its last letter for the 2.
  EXPECT_EQ(session.settings.GetIniString("Races", "Race1", ""), "Federati.rac");
  EXPECT_EQ(session.settings.GetIniString("Races", "Race2", ""), "Federat2.rac");
  EXPECT_EQ(FixedTextToString(LoadRaceFile(data / "Federati.rac").RaceName), one);
  EXPECT_EQ(FixedTextToString(LoadRaceFile(data / "Federat2.rac").RaceName), two);
  // The names worked out from the slots must give the same answer as the settings, number
  // included.
  EXPECT_EQ(ExtractedRaceFileNames(session.races)[1], "Federat2.rac");
}

// The taken names are in lower case and the comparison ignores case, while the result keeps the
// case it was given: "FEDERATI.rac" meets two taken names and becomes "FEDERAT3.rac". Numbers
// start at 2, and stem and number together keep to eight characters, so 10 costs two letters, as
// in "Federa10.rac". A short stem loses nothing, and an empty one leaves the number alone.
TEST(NextFreeRaceFileNameTest, TheStemMakesRoomForTheNumber) {
  struct Case {
    const char* name;
    std::set<std::string> taken;
    const char* expected;
  } cases[] = {
      {"Human.rac", {}, "Human.rac"},
      {"Human.rac", {"alkari.rac"}, "Human.rac"},
      {"Federati.rac", {"federati.rac"}, "Federat2.rac"},
      {"FEDERATI.rac", {"federati.rac", "federat2.rac"}, "FEDERAT3.rac"},
      {"Abc.rac", {"abc.rac"}, "Abc2.rac"},
      {"Federati.rac",
       {"federati.rac", "federat2.rac", "federat3.rac", "federat4.rac", "federat5.rac", "federat6.rac", "federat7.rac",
        "federat8.rac", "federat9.rac"},
       "Federa10.rac"},
      {".rac", {".rac"}, "2.rac"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextFreeRaceFileName(c.name, c.taken), c.expected) << c.name;
  }
}

TEST_F(RaceExtractionTest, AFailureEndsTheExtractionAndKeepsTheSlotsAlreadyDone) {
  session.gameDir = gameDir;
  const auto ships = GameFile("SHIPNAME.LBX");
  // The ship table starts at 2052 with 768 bytes for a race. Races 0 to 4 stay whole, and race 5,
  // Human, is the first that cannot be read.
  WriteGameFile("SHIPNAME.LBX", Bytes(ships.begin(), ships.begin() + 2052 + 768 * 5));
  EXPECT_THROW(ExtractRaces(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session)), GameTableError);
  // Nothing is rolled back: race 4 keeps its slot and its file, while race 5 has left neither a
  // file nor its setting, Race6.
  test::ExpectSampleRace(session.races[4], 4);
  EXPECT_TRUE(fs::exists(data / "Gnolam.rac"));
  EXPECT_FALSE(fs::exists(data / "Human.rac"));
  EXPECT_EQ(session.settings.GetIniString("Races", "Race6", ""), "");

  ui.messages.clear();
  // Unlike ExtractRaces, the command lets no exception out but turns it into one warning that
  // names the file. The messages were cleared so that those of the first run are not counted.
  ExtractRacesIntoSlots(session);
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Extract Races");
  EXPECT_NE(ui.Warnings()[0].text.find(PathToUtf8(game / "SHIPNAME.LBX")), std::string::npos);
  // The hourglass has to be taken away on the failing path too, or the user would be left with a
  // waiting pointer.
  EXPECT_FALSE(ui.hourglass);
}

// A user who looks at the settings file whenever a message comes; the extraction's
// last message says which race files it replaced, after the thirteenth.
class SettingsWatchingUserInterface : public test::ScriptedUserInterface {
 public:
  explicit SettingsWatchingUserInterface(fs::path file) : file_(std::move(file)) {}
  MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                        MessageButtons buttons) override {
    // Read before the message is passed on, so seen[i] is the settings file as it stood when
    // message i came.
    seen.push_back(test::ReadAll(file_));
    return ScriptedUserInterface::Message(icon, title, text, buttons);
  }
  std::vector<Bytes> seen;

 private:
  fs::path file_;
};

TEST(ExtractRacesIntoSlotsTest, TheSettingsAreWrittenOnceAfterTheLastRace) {
  test::TempDir temp;
  WriteSampleGame(temp / "game");
  fs::create_directories(temp / "data");
  test::WriteAll(temp / "data" / "Human.rac", EncodeRace(RaceRecord{}));  // so that the extraction tells of it
  const auto settingsFile = temp / "MOO2VxHl.ini";
  const std::string before = "[Main]\nInstalled=1\n";
  // Known contents to start from, so that a write during the extraction would show as a difference
  // in seen.
  test::WriteAll(settingsFile, Bytes(before.begin(), before.end()));
  SettingsWatchingUserInterface ui(settingsFile);
  Session session{ui, temp / "data", settingsFile};
  session.gameDir = temp / "game";
  // Answers the question that comes before the extraction, which is the first message.
  ui.messageAnswers = {MessageAnswer::Yes};
  ExtractRacesIntoSlots(session);
  ASSERT_EQ(ui.seen.size(), 2u) << "the question, then the message of the replaced race file";
  EXPECT_EQ(ui.seen[1], Bytes(before.begin(), before.end())) << "nothing written while the slots were extracted";
  EXPECT_TRUE(ui.Warnings().empty());
  EXPECT_EQ(session.settings.GetIniString("Races", "Race1", ""), "Alkari.rac");
  EXPECT_EQ(session.settings.GetIniString("Races", "Race13", ""), "Trilaria.rac");
}

TEST_F(RaceExtractionTest, ExtractRacePicturesWritesTheTwentySixBitmapsAndNoTemporaryFile) {
  WriteSamplePalette();
  // An old file of the same name must be overwritten, not kept or taken as done.
  test::WriteAll(data / "RaceS3.bmp", Bytes{1, 2, 3});
  ExtractRacePictures(session.ws, gameDir);
  EXPECT_TRUE(ui.messages.empty());
  const auto palette = SamplePalette();
  // Race n has its small picture in record n + 32 of RACES.LBX and its large one in record n + 15
  // of RACESEL.LBX, so the thirteen races use records 32 to 44 and 15 to 27.
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ReadFileBytes(data / SmallDefaultBitmapName(n)),
              PictureToBitmap(ExtractLbxRecord(GameFile("RACES.LBX"), static_cast<int>(n) + 32), palette));
    EXPECT_EQ(ReadFileBytes(data / LargeDefaultBitmapName(n)),
              PictureToBitmap(ExtractLbxRecord(GameFile("RACESEL.LBX"), static_cast<int>(n) + 15), palette));
  }
  std::size_t files = 0;
  // The comparison adds 0 or 1. Thirteen small and thirteen large bitmaps make 26, and a temp.bmp
  // left behind would make 27.
  for (const auto& entry : fs::directory_iterator(data)) files += entry.path().extension() == ".bmp";
  EXPECT_EQ(files, 26u);
  EXPECT_FALSE(fs::exists(data / "temp.bmp"));
  EXPECT_FALSE(fs::exists(data / "RaceS0.lb"));
}

TEST_F(RaceExtractionTest, APictureThatFailsIsReportedAndTheOthersAreExtracted) {
  WriteSamplePalette();
  // Record 39 of RACES.LBX (race 7's small picture) is made to hold no pixels.
  auto races = GameFile("RACES.LBX");
  const auto place = FindLbxRecord(races, 39);
  // Zeroes the first two bytes of the record in place, which leaves the file's length and the
  // places of the other records as they were.
  PutU16(races, static_cast<std::size_t>(place.start), 0);
  WriteGameFile("RACES.LBX", races);
  ExtractRacePictures(session.ws, gameDir);
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "LB2Bmp");
  // The failed picture leaves no bitmap and no file from a step in between. Race 7's large picture
  // and race 8's small one show that the work goes on after it.
  EXPECT_FALSE(fs::exists(data / "RaceS7.bmp"));
  EXPECT_FALSE(fs::exists(data / "RaceS7.lb"));
  EXPECT_TRUE(fs::exists(data / "RaceL7.bmp"));
  EXPECT_TRUE(fs::exists(data / "RaceS8.bmp"));
  EXPECT_FALSE(fs::exists(data / "temp.bmp"));
}

}  // namespace
}  // namespace vh
