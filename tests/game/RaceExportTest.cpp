/*
 * Checks that exporting thirteen race slots changes exactly the intended bytes of the game's data
 * files. Tests alter races in the session of a sample install, run the export, show its outcome
 * through the scripted interface, and then compare files and messages with expectations built from
 * the original bytes. Failures come in two kinds: some stop one part while the rest is still
 * written, others are found beforehand and leave every file untouched. Many tests change a pick or
 * a name merely so that an unwanted write becomes visible, because exporting unchanged races
 * reproduces the same bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/ExportOutcome.h"
#include "game/ExportPlan.h"
#include "game/GameDirectory.h"
#include "game/GameTables.h"
#include "game/RaceExport.h"
#include "game/RaceExtraction.h"
#include "lbx/ColourMapping.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "support/ExportOneSlot.h"
#include "support/PictureFixtures.h"
#include "support/RaceFixtures.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;

// Where the sample's race names end in ESTRINGS.LBX: at the zero after the last one.
const std::size_t kSampleNamesEnd = [] {
  // Adds each name and its zero to the offset of the first one, then steps back onto the last
  // zero. With just "Ab" and "C" the sum would be 16263 + 3 + 2 = 16268, and the last zero would
  // lie at 16267.
  std::size_t end = 16263;
  for (const auto name : kBuiltInRaceNames) end += name.size() + 1;
  return end - 1;
}();

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The file with bytes laid over it at offset.
Bytes With(Bytes file, std::size_t offset, ByteView bytes) {
  // The file is passed by value, so the caller's original stays intact. The bytes overwrite what
  // was there and the length stays the same.
  PutBlock(file, offset, bytes);
  return file;
}

// The archive with record n's first bytes replaced.
Bytes WithRecord(const Bytes& archive, int n, ByteView record) {
  // A record shorter than the old one leaves the old tail and the archive's offsets in place,
  // which is how the export is expected to write pictures.
  return With(archive, static_cast<std::size_t>(FindLbxRecord(archive, n).start), record);
}

// A race of full-width names: a 20-character name, 15-character home star,
// 20-character rulers and 16-character ships, none with room for its zero.
RaceRecord FullWidthRace() {
  // The digits added below must stay single for the widths to hold: "Ruler-of-twenty-ch-" has 19
  // characters and "Ship-sixteen-" has 13, with three more to come.
  auto race = test::MakeRace("Abcdefghijklmnopqrst", "Fifteen-letters");
  for (std::size_t r = 0; r < kUsedRulers; ++r)
    EXPECT_TRUE(SetFixedText(race.RulerNames[r], "Ruler-of-twenty-ch-" + std::to_string(r)));
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) {
      EXPECT_TRUE(SetFixedText(race.ShipNames[c][s], "Ship-sixteen-" + std::to_string(c) + "-" + std::to_string(s)));
    }
  }
  race.LargePicDefault = kDefaultPicture;
  return race;
}

// Gives each test a sample install of its own, so changed races and files never carry over, and
// supplies the helpers that build the expected bytes.
class RaceExportTest : public testing::Test {
 protected:
  Session& session() { return install.session; }
  // The export as the desktop makes it: run, then its outcome shown.
  void ExportAll() {
    ShowExportOutcome(install.ui, ExportRaceTable(ws(), session().gameDir, session().races, session().palettes,
                                                  session().raceFolders));
  }
  const Workspace& ws() { return install.session.ws; }
  // The name has to be one of the recorded files in its upper-case spelling, since the result of
  // the search is used directly.
  const Bytes& Original(std::string_view name) const { return install.originals.find(name)->second; }

  // A custom picture: an 8-bit bitmap in colours of its own, in the data directory.
  std::string WriteCustomBitmap(std::string_view name, int width, int height) {
    const auto path = install.data / name;
    // The bitmap brings a palette unlike the game's, so the export cannot copy its pixel values
    // and has to map the colours.
    test::WriteAll(path, test::MakeBitmap(test::PatternImage(width, height, 5), ToGamePalette(test::TestPalette())));
    return PathToUtf8(path);
  }
  // The game picture that a custom picture becomes: mapped to the palette, then converted.
  Bytes Converted(const std::string& bitmap, std::uint8_t limit) {
    // The limit is the highest palette index the mapping may use: the tests pass 255 for small
    // pictures and 127 for large ones.
    const auto& palettes = session().palettes;
    return BitmapToPicture(MapBitmap(ReadFileBytes(PathFromUtf8(bitmap)), palettes.game, limit), palettes.raw);
  }
  Bytes GameFile(std::string_view name) const { return install.GameFile(name); }

  test::SampleInstall install;
};

TEST_F(RaceExportTest, TheGamesOwnRacesGoBackByteForByte) {
  ExportAll();
  EXPECT_TRUE(install.ui.Warnings().empty());
  EXPECT_TRUE(install.ChangedDataFiles().empty());
  // Names are exported first, followed by one status for each slot, counted from 1 for the player.
  std::vector<std::string> statuses{"Exporting Names..."};
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    statuses.push_back(std::string(kBuiltInRaceNames[n]) + " (" + std::to_string(n + 1) + "/13)");
  }
  EXPECT_EQ(install.ui.statuses, statuses);
  EXPECT_FALSE(install.ui.hourglass);
  // At least once on and once off; the exact number is left open.
  EXPECT_GE(install.ui.hourglassChanges, 2);
}

TEST_F(RaceExportTest, EveryDataFileIsBackedUpBeforeItsFirstChange) {
  // A change in the picks alone touches only RACESTUF.LBX, yet every file must get its backup.
  for (auto& race : session().races) race.Picks[0] = 3;
  ExportAll();
  // In the order of the sample's list of data files, because the loop pairs the two by index.
  const char* backups[] = {"estrings.bak", "racestuf.bak", "starname.bak", "racename.bak",
                           "shipname.bak", "races.bak",    "racesel.bak"};
  for (std::size_t i = 0; i < std::size(backups); ++i) {
    EXPECT_EQ(install.GameFile(backups[i]), Original(test::kSampleDataFiles[i])) << backups[i];
  }
  EXPECT_EQ(install.ChangedDataFiles(), std::vector<std::string>{"RACESTUF.LBX"});
}

TEST_F(RaceExportTest, CustomRacesWriteExactlyTheirBytesAndNothingElse) {
  auto race = FullWidthRace();
  const auto small = WriteCustomBitmap("Mine S.bmp", 76, 88);
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, small));
  // Zero selects the custom path instead of the default picture. The file does not exist, so the
  // export has to warn and fall back to the default.
  race.LargePicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.LargePicPath, "/nowhere/gone.bmp"));
  session().races[2] = race;
  ExportAll();

  EXPECT_EQ(install.ui.Warnings(),
            (std::vector<RecordedMessage>{
                {MessageIcon::Warning, "ExportRace",
                 "Cannot find file " + Quoted(std::string("/nowhere/gone.bmp")) + ".  Using default image."}}));
  // Entry 0 is the status for the names, so slot 2 is found at index 3.
  EXPECT_EQ(install.ui.statuses[3], "Abcdefghijklmnopqrst (3/13)");

  const auto& strings = Original("ESTRINGS.LBX");
  const auto names = NamesBuffer(session().races);
  // The expected file is made of three parts: the bytes before the names, the new names, and
  // everything from the zero after the old last name. The names buffer has no final zero, so that
  // one must come from the last part.
  auto expectedStrings = Bytes(strings.begin(), strings.begin() + 16263);
  expectedStrings.insert(expectedStrings.end(), names.begin(), names.end());
  expectedStrings.insert(expectedStrings.end(), strings.begin() + static_cast<std::ptrdiff_t>(kSampleNamesEnd),
                         strings.end());
  EXPECT_EQ(GameFile("ESTRINGS.LBX"), expectedStrings);
  EXPECT_EQ(expectedStrings.size(), strings.size() + 14) << "\"Darlok\" became 20 characters";

  const auto rulers = TableEntry(game_table::kRulers, race);
  const auto ships = TableEntry(game_table::kShips, race);
  // With no zero anywhere in the entries, an export that ended each name with one would overwrite
  // a letter and fail the comparisons below.
  EXPECT_EQ(std::count(rulers.begin(), rulers.end(), 0) + std::count(ships.begin(), ships.end(), 0), 0)
      << "every name fills its place";
  // Slot 2 begins two entries behind the table's start: 6288 + 62 = 6350 for the picks. The other
  // tables follow the same rule with their own entry sizes.
  EXPECT_EQ(GameFile("RACESTUF.LBX"), With(Original("RACESTUF.LBX"), 6288 + 31 * 2, race.Picks));
  EXPECT_EQ(GameFile("STARNAME.LBX"), With(Original("STARNAME.LBX"), 2052 + 15 * 2, Text("Fifteen-letters")));
  EXPECT_EQ(GameFile("RACENAME.LBX"), With(Original("RACENAME.LBX"), 2052 + 160 * 2, rulers));
  EXPECT_EQ(GameFile("SHIPNAME.LBX"), With(Original("SHIPNAME.LBX"), 2052 + 768 * 2, ships));
  // Slot 2's small picture is record 34; tests further down find slot 3's in record 35.
  EXPECT_EQ(GameFile("RACES.LBX"), WithRecord(Original("RACES.LBX"), 34, Converted(small, 255)));
  EXPECT_EQ(GameFile("RACESEL.LBX"), Original("RACESEL.LBX")) << "the default large picture as the game had it";
}

TEST_F(RaceExportTest, ACustomLargePictureChangesOnlyItsEntry) {
  const auto large = WriteCustomBitmap("MineL.bmp", 290, 322);
  auto& race = session().races[6];
  race.LargePicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.LargePicPath, large));
  ExportAll();
  EXPECT_TRUE(install.ui.Warnings().empty());
  EXPECT_EQ(install.ChangedDataFiles(), std::vector<std::string>{"RACESEL.LBX"});
  const auto picture = Converted(large, 127);
  // Slot 6 has its large picture in record 21. The rest of the archive must match the original,
  // including what the new picture does not cover.
  EXPECT_EQ(GameFile("RACESEL.LBX"), WithRecord(Original("RACESEL.LBX"), 21, picture));
  EXPECT_EQ(GetU16(picture, 20), 128) << "a wide picture takes palette colours 0 to 127 as its own";
}

TEST_F(RaceExportTest, ARaceNameFillingItsWholeFieldStopsOnlyTheNames) {
  auto& race = session().races[4];
  // Fills the field to its last byte, which leaves no terminating zero. The pick changed below
  // shows whether the slots are still exported after the names have failed.
  std::fill(race.RaceName.begin(), race.RaceName.end(), std::uint8_t{'x'});
  race.Picks[0] = 3;
  ExportAll();
  // The failure itself comes first, then the closing notice listing what was written in spite of
  // it.
  ASSERT_EQ(install.ui.messages.size(), 2u);
  EXPECT_EQ(install.ui.messages[0].title, "Export Names");
  EXPECT_EQ(install.ui.messages[0].text, "Error exporting race names: the race name of slot 5 has no terminating zero");
  EXPECT_EQ(install.ChangedDataFiles(), std::vector<std::string>{"RACESTUF.LBX"})
      << "the slots are exported all the same";
  EXPECT_EQ(install.ui.messages[1].text.find("ESTRINGS.LBX"), std::string::npos) << "the names were not written";
}

// The player learns what a complete export wrote and where, the files named as on disk.
TEST_F(RaceExportTest, ACompleteExportSaysWhatItWroteAndWhere) {
  ExportAll();
  EXPECT_EQ(install.ui.messages,
            (std::vector<RecordedMessage>{
                {MessageIcon::Information, "ExportRace",
                 "The races of the 13 slots were written into " + Quoted(install.gameDir) +
                     ": ESTRINGS.LBX, RACESTUF.LBX, STARNAME.LBX, RACENAME.LBX, SHIPNAME.LBX, RACES.LBX, "
                     "RACESEL.LBX."}}));

  install.ui.messages.clear();
  // The file on disk is spelled in upper case, so its real path has to be looked up before it can
  // be removed.
  fs::remove(ResolveGameFile(install.gameDir, "shipname.lbx"));
  ExportAll();
  ASSERT_EQ(install.ui.messages.size(), 1u);
  EXPECT_EQ(install.ui.messages[0].icon, MessageIcon::Warning) << "a failed export ends with what stopped it";
}

TEST_F(RaceExportTest, StringPiecesThatAreNotTheGamesAreRefused) {
  struct Case {
    const char* fault;
    const char* piece;
    Bytes bytes;  // empty: the piece is missing
  } cases[] = {
      {"a head piece one byte short", "EStrings.1", Bytes(16262, 'a')},
      {"a tail piece that does not start at a name's zero", "EStrings.2", Bytes{'x', 0}},
      {"a missing tail piece", "EStrings.2", {}},
  };
  // Without a changed name, a write that should not have happened would produce the original bytes
  // and go unnoticed.
  session().races[0].RaceName[1] = 'X';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const auto path = install.data / c.piece;
    // Kept so that the end of the loop can put the piece back; otherwise the next case would meet
    // two faults at once.
    const auto piece = ReadFileBytes(path);
    if (c.bytes.empty()) {
      fs::remove(path);
    } else {
      test::WriteAll(path, c.bytes);
    }
    install.ui.messages.clear();
    ExportAll();
    ASSERT_EQ(install.ui.Warnings().size(), 1u);
    ASSERT_EQ(install.ui.messages.size(), 2u) << "and the closing notice";
    EXPECT_EQ(install.ui.messages[0].title, "Export Names");
    // A search that may match only at position 0 serves as a test for the beginning of the text.
    EXPECT_EQ(install.ui.messages[0].text.rfind("Error exporting race names: ", 0), 0u) << "and the cause";
    EXPECT_NE(install.ui.messages[0].text.find(c.piece), std::string::npos) << install.ui.messages[0].text;
    EXPECT_EQ(GameFile("ESTRINGS.LBX"), Original("ESTRINGS.LBX"));
    test::WriteAll(path, piece);
  }
}

TEST_F(RaceExportTest, ShorterNamesLeaveTheStringFilesLengthAndItsLastBytes) {
  EXPECT_TRUE(SetFixedText(session().races[0].RaceName, "Al"));
  ExportAll();
  EXPECT_TRUE(install.ui.Warnings().empty());
  const auto& before = Original("ESTRINGS.LBX");
  const auto after = GameFile("ESTRINGS.LBX");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(Bytes(after.begin() + 16263, after.begin() + 16266), (Bytes{'A', 'l', 0}));
  // The old first name took seven bytes with its zero, up to 16270, while "Al" takes three, up to
  // 16266. All that follows therefore moves four places forward.
  EXPECT_EQ(Bytes(after.begin() + 16266, after.end() - 4), Bytes(before.begin() + 16270, before.end()))
      << "the rest moves up four places";
  // The file is not shortened, so its last four bytes remain and the end of the text stands there
  // twice.
  EXPECT_EQ(Bytes(after.end() - 4, after.end()), Bytes(before.end() - 4, before.end())) << "the old last bytes stay";
}

TEST_F(RaceExportTest, NothingIsWrittenWhenATableIsTooShortOrASlotHoldsNoRace) {
  const auto stars = Original("STARNAME.LBX");
  struct Case {
    const char* fault;
    std::function<void()> damage;
    std::string named;
  } cases[] = {
      {"a home star table too short for the last race",
       [&] {
         // The last of the thirteen entries needs 15 bytes and finds 14. Slots 0 to 11 would still
         // fit, but they must not be written either.
         test::WriteAll(install.game / "STARNAME.LBX", Bytes(stars.begin(), stars.begin() + 2052 + 15 * 12 + 14));
       },
       PathToUtf8(install.game / "STARNAME.LBX")},
      {"a slot whose race file was not read", [&] { session().races[9] = RaceRecord{}; }, "slot 10"},
  };
  // Gives every slot something to write, so a partial export would show in RACESTUF.LBX.
  for (auto& race : session().races) race.Picks[0] = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // Saved before the damage and put back at the end, because one of the cases overwrites a slot.
    const auto races = session().races;
    c.damage();
    install.ui.messages.clear();
    ExportAll();
    ASSERT_EQ(install.ui.Warnings().size(), 1u);
    EXPECT_EQ(install.ui.Warnings()[0].title, "ExportRace");
    EXPECT_NE(install.ui.Warnings()[0].text.find(c.named), std::string::npos) << install.ui.Warnings()[0].text;
    for (const auto name : test::kSampleDataFiles) {
      // Left out because the first case cuts this file itself, so it cannot equal its original
      // there.
      if (name != std::string_view("STARNAME.LBX")) {
        EXPECT_EQ(GameFile(name), Original(name)) << name;
      }
    }
    test::WriteAll(install.game / "STARNAME.LBX", stars);
    session().races = races;
  }
}

TEST_F(RaceExportTest, ASlotThatHoldsNoRaceIsRefusedBeforeAnyBackupIsMade) {
  const auto backups = [&] {
    std::vector<std::string> present;
    for (const auto name : kExportedGameFiles) {
      if (GameFileExists(session().gameDir, BackupName(name))) present.emplace_back(name);
    }
    return present;
  };
  const auto before = backups();
  // If all backups existed already, the comparison at the end would prove nothing.
  ASSERT_LT(before.size(), kExportedGameFiles.size()) << "some are made by the first export";
  session().races[9] = RaceRecord{};
  ExportAll();
  ASSERT_EQ(install.ui.Warnings().size(), 1u);
  EXPECT_EQ(backups(), before);
}

TEST_F(RaceExportTest, APictureThatCannotBeMappedIsSkippedAndNoOlderTemporaryFileReachesTheArchive) {
  // Stale temporary files of an earlier conversion, of sizes the records would take.
  test::WriteAll(install.data / "temp.lb", EncodeRacePicture(test::PatternImage(76, 88, 9), session().palettes.raw));
  test::WriteAll(install.data / "temp.bmp", test::MakeBitmap(test::PatternImage(76, 88, 9), session().palettes.game));
  const auto old = install.data / "old.bmp";
  // The short 12-byte info header is what the mapping does not accept; size and palette are
  // otherwise right.
  test::WriteAll(old, test::MakeBitmap(test::PatternImage(76, 88), session().palettes.game, {.infoSize = 12}));
  auto& race = session().races[1];
  race.SmallPicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(old)));
  ExportAll();
  ASSERT_EQ(install.ui.Warnings().size(), 1u);
  EXPECT_EQ(install.ui.Warnings()[0].title, "MapPalette");
  // The slot keeps the picture it had: neither the default picture nor the stale files, which
  // would have fitted, may take its place.
  EXPECT_TRUE(install.ChangedDataFiles().empty());
}

TEST_F(RaceExportTest, NoScratchFileOutlivesTheExport) {
  // Mapped, a bitmap of another size gives a "temp.bmp" that the conversion then refuses.
  auto& race = session().races[2];
  race.SmallPicDefault = 0;
  // Large enough to pass the mapping and fail in the conversion, so the scratch file already
  // exists when the error occurs. The second picture is good and covers the successful path.
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, WriteCustomBitmap("huge.bmp", 600, 700)));
  race.LargePicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.LargePicPath, WriteCustomBitmap("big.bmp", 290, 322)));
  ExportAll();
  EXPECT_FALSE(install.ui.Warnings().empty());
  EXPECT_FALSE(fs::exists(install.data / "temp.bmp"));
  EXPECT_FALSE(fs::exists(install.data / "temp.lb"));
}

TEST_F(RaceExportTest, ABitmapThatCannotBeReadStopsTheExportBeforeAnyWrite) {
  const auto bad = install.data / "bad.bmp";
  // Begins like a bitmap but breaks off inside its header.
  test::WriteAll(bad, Bytes{'B', 'M', 1, 2, 3});
  auto& race = session().races[4];
  race.Picks[0] = 3;
  race.SmallPicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(bad)));
  // With picks changed both in the faulty slot and in the one after it, a table written for either
  // would be noticed.
  session().races[5].Picks[0] = 3;
  ExportAll();
  ASSERT_EQ(install.ui.Warnings().size(), 1u);
  EXPECT_EQ(install.ui.Warnings()[0].title, "ExportRace");
  EXPECT_EQ(install.ui.Warnings()[0].text.rfind("Nothing was exported: ", 0), 0u);
  EXPECT_NE(install.ui.Warnings()[0].text.find(PathToUtf8(bad)), std::string::npos);
  EXPECT_TRUE(install.ChangedDataFiles().empty()) << "not even the tables of the slots before it";
}

TEST_F(RaceExportTest, WithoutABackupTheDefaultBitmapIsConverted) {
  // The backup is the first source for a default picture, so removing it forces the export to use
  // the bitmap in the data directory.
  fs::remove(install.game / "races.bak");
  EXPECT_TRUE(test::ExportOneSlot(ws(), session().gameDir, session().palettes, 3, session().races[3]).empty());
  EXPECT_TRUE(install.ui.messages.empty());
  const auto bitmap = PathToUtf8(install.data / "RaceS3.bmp");
  EXPECT_EQ(GameFile("RACES.LBX"), WithRecord(Original("RACES.LBX"), 35, Converted(bitmap, 255)));

  // Now both sources of the default picture are gone. The export has to throw, and the error must
  // name the bitmap it wanted.
  fs::remove(install.data / "RaceS3.bmp");
  try {
    test::ExportOneSlot(ws(), session().gameDir, session().palettes, 3, session().races[3]);
    ADD_FAILURE() << "no error";
  } catch (const ExportError& error) {
    EXPECT_NE(std::string(error.what()).find(bitmap), std::string::npos) << error.what();
  }
}

// A backup that is no archive of its size is not the game's own: the default bitmap is converted instead.
TEST_F(RaceExportTest, ABackupThatDisagreesWithItsSizeIsNotReliedOn) {
  auto backup = Original("RACES.LBX");
  // Inverts one byte inside the picture of slot 3, record 35. If the export took the picture from
  // this backup after all, that byte would make the comparison fail.
  backup[static_cast<std::size_t>(FindLbxRecord(backup, 35).start) + 30] ^= 0xFF;
  backup.resize(backup.size() - 100);  // its last record runs past the end
  test::WriteAll(install.game / "races.bak", backup);
  EXPECT_TRUE(test::ExportOneSlot(ws(), session().gameDir, session().palettes, 3, session().races[3]).empty());
  EXPECT_TRUE(install.ui.messages.empty());
  EXPECT_EQ(GameFile("RACES.LBX"),
            WithRecord(Original("RACES.LBX"), 35, Converted(PathToUtf8(install.data / "RaceS3.bmp"), 255)));
}

}  // namespace
}  // namespace vh
