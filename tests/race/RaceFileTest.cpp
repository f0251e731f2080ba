/*
 * Checks how race records become race files and back, from single bytes and text fields up to
 * reading and saving through a Workspace. ReadRace accepts the current 2143-byte layout and older
 * ones, rewrites an older file on disk as version 952 and reports a failure as a message.
 * LoadRaceFile decodes the same layouts without writing and throws RaceFileError instead. The
 * fixture uses one temporary directory for both folders of the Workspace, so a bare name given to
 * ReadRace or SaveRace can be compared byte for byte through dir.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "race/RaceFile.h"
#include "support/RaceFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

using test::MakeRace;
using test::RecordedMessage;

// Puts a distinct value into a spot of each field, often a late one, so that a field that moves or
// changes its width shows up as a wrong byte. The decoding at the end closes the circle.
TEST(RaceRecordTest, FieldsLieAtTheirOffsets) {
  RaceRecord r;
  r.Version = 0x0102;
  r.RaceName[0] = 0xA1;
  r.Picks[0] = 0xA2;
  r.RulerNames[1][0] = 0xA3;
  r.HomeworldName[15] = 0xA4;
  r.ShipNames[1][2][3] = 0xA5;
  r.Personality = 0xA6;
  r.Objective = 0xA7;
  r.UseDefaultTree = 0x0809;
  r.CustomTree.Comment[0] = 0xA8;
  r.CustomTree.Status[212] = 0xA9;
  r.SmallPicDefault = -1;
  r.SmallPicPath[0] = 0xAA;
  r.LargePicDefault = 0x0B0C;
  r.LargePicPath[255] = 0xAB;
  const auto bytes = EncodeRace(r);
  ASSERT_EQ(bytes.size(), 2143u);
  // Two-byte numbers are stored low byte first: 0x0102 becomes 0x02, then 0x01.
  EXPECT_EQ(bytes[0], 0x02);
  EXPECT_EQ(bytes[1], 0x01);
  EXPECT_EQ(bytes[2], 0xA1);
  EXPECT_EQ(bytes[23], 0xA2);
  // Ruler names take 21 bytes each, so ruler 1 begins at 75. Nine of them fill bytes 54 to 242,
  // and the homeworld follows at 243.
  EXPECT_EQ(bytes[54 + 21], 0xA3);
  EXPECT_EQ(bytes[243 + 15], 0xA4);
  // A ship name takes 17 bytes and a class holds nine of them, 153 bytes. Class 1, ship 2, letter
  // 3 is therefore at 259 + 153 + 34 + 3 = 449.
  EXPECT_EQ(bytes[259 + 153 * 1 + 17 * 2 + 3], 0xA5);
  EXPECT_EQ(bytes[1330], 0xA6);
  EXPECT_EQ(bytes[1331], 0xA7);
  EXPECT_EQ(bytes[1332], 0x09);
  EXPECT_EQ(bytes[1333], 0x08);
  EXPECT_EQ(bytes[1334], 0xA8);
  EXPECT_EQ(bytes[1414 + 212], 0xA9);
  // -1 is 0xFFFF in 16 bits, so both bytes are 0xFF.
  EXPECT_EQ(bytes[1627], 0xFF);
  EXPECT_EQ(bytes[1628], 0xFF);
  EXPECT_EQ(bytes[1629], 0xAA);
  EXPECT_EQ(bytes[1885], 0x0C);
  // The large picture's path begins at 1887, after its two-byte flag, and 1887 + 255 = 2142 is the
  // last byte of the record.
  EXPECT_EQ(bytes[2142], 0xAB);
  EXPECT_EQ(DecodeRace(bytes), r);
}

TEST(FixedTextTest, ReadsUpToTheFirstZero) {
  std::array<std::uint8_t, 21> field{};
  EXPECT_EQ(FixedTextToString(field), "");
  for (std::size_t i = 0; i < 20; ++i) field[i] = static_cast<std::uint8_t>('a' + i);
  EXPECT_EQ(FixedTextToString(field), "abcdefghijklmnopqrst");
  // With all 21 bytes taken there is no closing zero, so the reader has to stop at the field's
  // width.
  field[20] = 'u';
  EXPECT_EQ(FixedTextToString(field), "abcdefghijklmnopqrstu");
  // The letters behind the new zero are still in the field but no longer belong to the text.
  field[3] = 0;
  EXPECT_EQ(FixedTextToString(field), "abc");
}

TEST(FixedTextTest, ConvertsWindows1252AtTheBoundary) {
  std::array<std::uint8_t, 8> field{};
  ASSERT_TRUE(SetFixedText(field, "Zoë €"));
  // Positions count Windows-1252 codes, one byte each: ë is at 2 and € at 4, although UTF-8 spends
  // two and three bytes on them.
  EXPECT_EQ(field[2], 0xEB);
  EXPECT_EQ(field[4], 0x80);
  EXPECT_EQ(FixedTextToString(field), "Zoë €");
  EXPECT_FALSE(SetFixedText(field, "Ж"));  // no Windows-1252 code: refused, field unchanged
  EXPECT_EQ(FixedTextToString(field), "Zoë €");
  // Windows-1252 assigns no character to 0x81 and 0x9D. They must still survive the way through
  // text and back, or a name that is read and stored again would change.
  std::array<std::uint8_t, 4> undefined = {0x81, 0x9D, 0x41, 0};
  std::array<std::uint8_t, 4> back{};
  ASSERT_TRUE(SetFixedText(back, FixedTextToString(undefined)));
  EXPECT_EQ(back, undefined);
}

// A padded field has no closing zero: blanks fill it to its end and are dropped on reading. A text
// that is too long is cut, 'abcdefgh' to 'abcdef' in six bytes, and the call still succeeds. An
// empty text leaves blanks, not zeros.
TEST(FixedTextTest, PaddedFieldsAreBlankFilled) {
  std::array<std::uint8_t, 6> field{};
  ASSERT_TRUE(SetPaddedText(field, "ab"));
  EXPECT_EQ(field, (std::array<std::uint8_t, 6>{'a', 'b', ' ', ' ', ' ', ' '}));
  EXPECT_EQ(PaddedTextToString(field), "ab");
  ASSERT_TRUE(SetPaddedText(field, "abcdefgh"));
  EXPECT_EQ(PaddedTextToString(field), "abcdef");
  ASSERT_TRUE(SetPaddedText(field, ""));
  EXPECT_EQ(field, (std::array<std::uint8_t, 6>{' ', ' ', ' ', ' ', ' ', ' '}));
}

// The first eight ASCII letters and digits are kept and other characters skipped before counting:
// 'Mighty Warriors' gives 'MightyWa', and 'Zoë's Kin' loses the ë, the apostrophe and the blank. A
// name without a usable character leaves the bare extension.
TEST(RaceFileNameTest, TakesEightLettersAndDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"Star Fleet 2", "StarFlee.rac"},
      {"Mrrshan", "Mrrshan.rac"},
      {"Trilarian", "Trilaria.rac"},
      {"!!! ---", ".rac"},
      {"", ".rac"},
      {"Zoë's Kin", "ZosKin.rac"},
      {"Mighty Warriors", "MightyWa.rac"},
      {"Sss'ra 2", "Sssra2.rac"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(RaceFileName(name), file) << name;
}

class RaceFileTest : public testing::Test {
 protected:
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  // Members are built in the order of their declaration, and ws needs both dir and ui, so it has
  // to come last.
  Workspace ws{ui, dir.path(), dir.path()};
};

TEST_F(RaceFileTest, SaveThenReadRoundTrips) {
  auto race = MakeRace();
  // An older number in the current layout shows that SaveRace raises the version in the caller's
  // record as well as in the file.
  race.Version = 950;
  EXPECT_TRUE(SaveRace(ws, "zorgon.rac", race));
  EXPECT_EQ(race.Version, 952);
  EXPECT_EQ(dir.Read("zorgon.rac"), EncodeRace(race));
  RaceRecord loaded;
  ReadRace(ws, "zorgon.rac", loaded);
  EXPECT_EQ(loaded, race);
  EXPECT_TRUE(ui.messages.empty());
}

// These versions share the current layout, so there is nothing to convert: the number stays as
// read, and the file keeps its bytes until somebody saves.
TEST_F(RaceFileTest, CurrentLayoutVersions950And951LoadUnchanged) {
  for (const std::int16_t version : {950, 951}) {
    auto race = MakeRace();
    race.Version = version;
    const auto bytes = EncodeRace(race);
    dir.Write("old.rac", bytes);
    RaceRecord loaded;
    ReadRace(ws, "old.rac", loaded);
    EXPECT_EQ(loaded.Version, version);
    EXPECT_EQ(loaded, race);
    EXPECT_EQ(dir.Read("old.rac"), bytes) << "the file is not rewritten";
  }
}

// Saving replaces the first 2143 bytes and leaves what follows them. With three extra bytes the
// file stays 2143 + 3 = 2146 long, and its last byte, at 2145, is still 3.
TEST_F(RaceFileTest, LongerCurrentFileIsReadAndKeepsItsTailWhenSaved) {
  auto race = MakeRace();
  auto bytes = EncodeRace(race);
  bytes.insert(bytes.end(), {1, 2, 3});
  dir.Write("long.rac", bytes);
  RaceRecord loaded;
  ReadRace(ws, "long.rac", loaded);
  EXPECT_EQ(loaded, race);
  EXPECT_TRUE(SetFixedText(loaded.RaceName, "Renamed"));
  EXPECT_TRUE(SaveRace(ws, "long.rac", loaded));
  const auto saved = dir.Read("long.rac");
  ASSERT_EQ(saved.size(), 2146u);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 2143), EncodeRace(loaded));
  EXPECT_EQ(saved[2145], 3);
}

// The picture fields are filled in by the conversion and not taken from the source, whose small
// picture is a custom one: both flags become -1 and the paths blank. What the file holds
// afterwards must decode to the record the caller got.
TEST_F(RaceFileTest, Version930FileIsConvertedOnDisk) {
  const auto source = MakeRace();
  dir.Write("v930.rac", test::Version920File(source));
  RaceRecord loaded;
  ReadRace(ws, "v930.rac", loaded);
  const auto file = dir.Read("v930.rac");
  ASSERT_EQ(file.size(), 2143u);
  EXPECT_EQ(GetI16(file, 0), 952);
  EXPECT_EQ(DecodeRace(file), loaded);
  EXPECT_EQ(loaded.Picks, source.Picks);
  EXPECT_EQ(FixedTextToString(loaded.RaceName), "Zorgon");
  EXPECT_EQ(loaded.RulerNames[7], source.RulerNames[7]);
  EXPECT_EQ(loaded.ShipNames[5][7], source.ShipNames[5][7]);
  EXPECT_EQ(loaded.Personality, 2);
  EXPECT_EQ(loaded.Objective, 3);
  EXPECT_EQ(loaded.UseDefaultTree, 0);
  EXPECT_EQ(loaded.CustomTree, source.CustomTree);
  EXPECT_EQ(loaded.SmallPicDefault, -1);
  EXPECT_EQ(loaded.LargePicDefault, -1);
  EXPECT_EQ(PaddedTextToString(loaded.SmallPicPath), "");
  // Checked as a byte, since the empty text above does not tell what the field is filled with.
  EXPECT_EQ(loaded.SmallPicPath[0], ' ');
  EXPECT_TRUE(ui.messages.empty());
}

// The record passed in is merged with the file, not replaced by it: where the oldest layout has
// nothing to give, the target's bytes stay. The marks in source must not arrive, and the marks in
// target must survive.
TEST_F(RaceFileTest, UnversionedFileGetsDefaultsAndKeepsTheTargetsOtherBytes) {
  auto source = MakeRace();
  source.RaceName[20] = 'X';        // 21st byte: never taken
  source.RulerNames[8][0] = 'Y';    // ruler 8: never taken
  source.ShipNames[6][0][0] = 'Z';  // class 6: never taken
  dir.Write("oldest.rac", test::UnversionedFile(source));
  RaceRecord target;
  target.CustomTree.Status[3] = 9;  // kept: the oldest layout has no tree
  target.RulerNames[8][0] = 'q';
  ReadRace(ws, "oldest.rac", target);
  EXPECT_EQ(FixedTextToString(target.RaceName), "Zorgon");
  // The 'X' is dropped, so the name keeps a closing zero.
  EXPECT_EQ(target.RaceName[20], 0);
  EXPECT_EQ(target.RulerNames[8][0], 'q');
  EXPECT_EQ(target.ShipNames[6][0][0], 0);
  EXPECT_EQ(target.HomeworldName, source.HomeworldName);
  EXPECT_EQ(target.Personality, 255);
  EXPECT_EQ(target.Objective, 255);
  EXPECT_EQ(target.UseDefaultTree, 1);
  EXPECT_EQ(target.CustomTree.Status[3], 9);
  // The rewritten file is the merged record, so it also carries the bytes that came from the
  // target, such as the 9 in its tree.
  EXPECT_EQ(dir.Read("oldest.rac"), EncodeRace(target));
}

// A refused file must keep its bytes, the caller's record must keep its values, and exactly one
// message must appear. The cases cover files that are too short and files that are long enough but
// hold no race name.
TEST_F(RaceFileTest, ForeignAndShortFilesAreNeverWritten) {
  const auto race = EncodeRace(MakeRace());
  Bytes bitmap = {'B', 'M', 0x36, 0x04, 0, 0};
  // At 7766 bytes the bitmap is longer than the layouts here, so its length cannot be what rules
  // it out. The 0x04 at byte 3 lies where the oldest layout has its race name.
  bitmap.resize(7766, 0x11);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"Bitmap", bitmap},
      {"TruncatedCurrent", Bytes(race.begin(), race.begin() + 2142)},
      {"TruncatedVersion920", Bytes(race.begin(), race.begin() + 1000)},
      {"UnversionedOneByteShort",
       [] {
         auto b = test::UnversionedFile(MakeRace());
         b.pop_back();
         return b;
       }()},
      {"OneByte", Bytes{7}},
      {"Empty", Bytes{}},
      // The oldest race files' size, but no race name where one begins: never converted into a race file.
      {"UnversionedSizeOfRandomBytes",
       [] {
         Bytes b(kUnversionedRecordSize);
         // The fixed seed gives the same bytes on each run. The top byte is taken because the low
         // bits of such a generator repeat after short periods.
         std::uint32_t seed = 11;
         for (auto& byte : b) byte = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
         return b;
       }()},
      {"UnversionedSizeWithAControlCharacterInTheName",
       [] {
         auto b = test::UnversionedFile(MakeRace());
         // Byte 3 falls inside 'Zorgon', so the size fits but the name is not text.
         b[3] = '\n';
         return b;
       }()},
  };
  for (const auto& c : cases) {
    // One interface serves the whole loop, so earlier messages must go before this read's are
    // counted.
    ui.messages.clear();
    dir.Write("foreign.bin", c.bytes);
    // A record that already holds another race would show a partly finished read.
    auto before = MakeRace("Before");
    auto record = before;
    ReadRace(ws, "foreign.bin", record);
    EXPECT_EQ(dir.Read("foreign.bin"), c.bytes) << c.name;
    EXPECT_EQ(record, before) << c.name;
    // The message says why: the file's length and what it falls short of.
    ASSERT_EQ(ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui.messages[0].title, "Read Race");
    const auto& text = ui.messages[0].text;
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix.
    EXPECT_EQ(text.rfind("Error reading file 'foreign.bin': it is ", 0), 0u) << text;
    EXPECT_NE(text.find(std::to_string(c.bytes.size()) + " bytes long"), std::string::npos) << text;
  }
}

// ReadRace reads the oldest layout from any file of at least its size whose name is text.
TEST_F(RaceFileTest, TheOldestLayoutIsReadWhateverItsLengthAndNameText) {
  // The size is set first, with 0x5A in what is added. Then the whole name field is zeroed before
  // the new name goes in, or a short name would keep the end of 'Zorgon'. A name must not be
  // longer than kRaceNameWidth, or it would run into the next field.
  const auto withName = [](std::size_t size, std::string_view name) {
    auto b = test::UnversionedFile(MakeRace());
    b.resize(size, 0x5A);
    std::fill_n(b.begin(), kRaceNameWidth, 0);
    std::copy(name.begin(), name.end(), b.begin());
    return b;
  };
  // Twenty-one letters come back as twenty, since the last byte of the field is kept for the
  // closing zero. A tab passes as text, unlike the newline refused in the test above.
  const struct {
    const char* name;
    Bytes bytes;
    std::string raceName;
  } cases[] = {
      {"OneByteLonger", withName(1329, "Zorgon"), "Zorgon"},
      {"ALongerFile", withName(2328, "Zorgon"), "Zorgon"},
      {"AnEmptyName", withName(kUnversionedRecordSize, ""), ""},
      {"ANameThatFillsItsField", withName(kUnversionedRecordSize, "ABCDEFGHIJKLMNOPQRSTU"), "ABCDEFGHIJKLMNOPQRST"},
      {"ATabInTheName", withName(kUnversionedRecordSize, "Zor\tgon"), "Zor\tgon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("old.rac", c.bytes);
    RaceRecord record;
    ReadRace(ws, "old.rac", record);
    // The streamed text is evaluated just when the check fails, and then there is a warning for
    // at(0) to return.
    EXPECT_TRUE(ui.Warnings().empty()) << ui.Warnings().at(0).text;
    EXPECT_EQ(FixedTextToString(record.RaceName), c.raceName);
    EXPECT_EQ(record.Personality, kNoneChosen);
    EXPECT_EQ(LoadRaceFile(dir / "old.rac"), record) << "converted on disk";
  }
}

// 0x7F is refused like the control codes at the low end. The message gives the position from the
// start of the file, counted from 0, so the fourth letter is byte 3.
TEST_F(RaceFileTest, AFileOfTheOldestSizeWithoutARaceNameSaysWhy) {
  const struct {
    const char* name;
    Bytes bytes;
    std::string problem;
  } cases[] = {
      {"Delete", Bytes(kUnversionedRecordSize, 0x7F), "holds the control character 0x7F at byte 0"},
      {"ControlCharacter",
       [] {
         auto b = test::UnversionedFile(MakeRace());
         b[3] = 0x1B;
         return b;
       }(),
       "holds the control character 0x1B at byte 3"},
  };
  for (const auto& c : cases) {
    dir.Write("old.rac", c.bytes);
    try {
      LoadRaceFile(dir / "old.rac");
      // Unlike FAIL, this does not leave the function, so the next case still runs.
      ADD_FAILURE() << c.name << " was read";
    } catch (const RaceFileError& error) {
      EXPECT_EQ(std::string(error.what()), Quoted(dir / "old.rac") +
                                               ": it is not a race file: it is 1328 bytes long, as the oldest race "
                                               "files are, but the race name they begin with " +
                                               c.problem)
          << c.name;
    }
  }
}

// Both failures share one title and differ in the cause, and the record stays as it was built.
TEST_F(RaceFileTest, MissingOrUnnamedFileGivesTheReadMessage) {
  RaceRecord record;
  ReadRace(ws, "", record);
  ReadRace(ws, "nowhere.rac", record);
  EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                             {MessageIcon::Warning, "Read Race", "Error reading file '': no file is named"},
                             {MessageIcon::Warning, "Read Race", "Error reading file 'nowhere.rac': does not exist"}}));
  EXPECT_EQ(record, RaceRecord{});
}

TEST_F(RaceFileTest, ReadOnlyOldFileLoadsButReportsTheSave) {
  const auto old = test::Version920File(MakeRace(), 920);
  const auto path = dir.Write("locked.rac", old);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  // A user such as root is not bound by file modes; the save would then succeed and there would be
  // nothing to report. Opening with in and out does not truncate, so the probe leaves the bytes
  // alone.
  if (std::ofstream(path, std::ios::in | std::ios::out)) GTEST_SKIP() << "running with rights that ignore file modes";
  RaceRecord record;
  ReadRace(ws, "locked.rac", record);
  EXPECT_EQ(FixedTextToString(record.RaceName), "Zorgon");
  // The conversion in memory is complete even though the file could not be rewritten, so the
  // caller can go on with the race.
  EXPECT_EQ(record.Version, 952);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Save Race");
  EXPECT_EQ(ui.messages[0].text.rfind("Error saving file 'locked.rac': ", 0), 0u) << "and the cause";
  EXPECT_EQ(dir.Read("locked.rac"), old);
}

// SaveRace does not create missing folders. The return value tells the caller what the message
// tells the user.
TEST_F(RaceFileTest, SaveIntoMissingDirectoryIsReported) {
  auto race = MakeRace();
  EXPECT_FALSE(SaveRace(ws, "no/such/dir/race.rac", race));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Save Race");
  EXPECT_EQ(ui.messages[0].text.rfind("Error saving file " + Quoted(std::string("no/such/dir/race.rac")) + ": ", 0), 0u)
      << "and the cause";
}

// ReadRace would rewrite this file in the current layout; here the record is handed back and the
// old bytes stay.
TEST_F(RaceFileTest, LoadRaceFileNeverWrites) {
  const auto old = test::UnversionedFile(MakeRace());
  const auto path = dir.Write("oldest.rac", old);
  const auto record = LoadRaceFile(path);
  EXPECT_EQ(FixedTextToString(record.RaceName), "Zorgon");
  EXPECT_EQ(dir.Read("oldest.rac"), old);
  dir.Write("bad.rac", Bytes{1, 2, 3});
  EXPECT_THROW(LoadRaceFile(dir / "bad.rac"), RaceFileError);
  EXPECT_THROW(LoadRaceFile(dir / "missing.rac"), RaceFileError);
}

}  // namespace
}  // namespace vh
