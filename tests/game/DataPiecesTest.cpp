/*
 * Checks how the string file is cut into a head and a tail around the race names, how the palette
 * is laid together from FONTS.LBX and RACES.LBX, and how MakeDataPieces keeps the resulting files
 * in the data directory. The tests before the fixture work on bytes in memory; those with it run
 * on a sample installation on disk and read what the player was told from ui. Several call
 * MakeDataPieces repeatedly on one directory, because its result depends on the files and the
 * DataPieces.ini that the call before left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/FileReads.h"
#include "game/DataPieces.h"
#include "game/GameDirectory.h"
#include "game/GameTables.h"
#include "game/SampleGame.h"
#include "lbx/FormatErrors.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxBuilder.h"
#include "support/Mentions.h"
#include "support/PictureFixtures.h"
#include "support/SampleInstall.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The files are built once, on the first call, and live until the program ends, so callers may
// hold the returned reference. A name not in the sample throws, which fails the test that asked.
const Bytes& SampleFile(std::string_view name) {
  static const auto files = SampleGameFiles();
  for (const auto& file : files) {
    if (file.name == name) return file.bytes;
  }
  throw std::runtime_error("no sample file " + std::string(name));
}

TEST(StringPiecesTest, TheNamesBetweenThePiecesGiveBackTheWholeFile) {
  const auto& strings = SampleFile("ESTRINGS.LBX");
  const auto pieces = CutStringPieces(strings);
  // The first race name starts at this offset. The tests below cut, lengthen and change the file
  // relative to it.
  ASSERT_EQ(pieces.head.size(), 16263u);
  // Stops here on an empty tail, since front() on it would be undefined.
  ASSERT_FALSE(pieces.tail.empty());
  EXPECT_EQ(pieces.tail.front(), 0) << "the zero that ends the last name";
  Bytes names;
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    const auto name = std::string(kBuiltInRaceNames[n]);
    names.insert(names.end(), name.begin(), name.end());
    // The zeros stand between the names only. The one after the last name is the tail's first
    // byte, so adding it here would put it into the whole twice.
    if (n + 1 < kSlotCount) names.push_back(0);
  }
  auto whole = pieces.head;
  whole.insert(whole.end(), names.begin(), names.end());
  whole.insert(whole.end(), pieces.tail.begin(), pieces.tail.end());
  EXPECT_EQ(whole, strings);
}

TEST(StringPiecesTest, AFileWithoutTheNamesIsRefused) {
  const auto& strings = SampleFile("ESTRINGS.LBX");
  // One byte short of the head. The next file ends 37 bytes after the head, in the midst of what
  // should follow.
  EXPECT_THROW(CutStringPieces(Bytes(strings.begin(), strings.begin() + 16262)), GameTableError);
  EXPECT_THROW(CutStringPieces(Bytes(strings.begin(), strings.begin() + 16300)), GameTableError);
  Bytes longName(strings.begin(), strings.begin() + 16263);
  // Thirty letters closed by a zero, so there is an end to find, but the file stops right behind
  // it.
  longName.insert(longName.end(), 30, 'x');
  longName.push_back(0);
  EXPECT_THROW(CutStringPieces(longName), GameTableError);
}

TEST(RacesScreenPaletteTest, TheBackgroundsOwnColoursLieOverTheMainPalette) {
  const auto main = test::TestPalette();
  // The main palette is record 1; record 0 is filler that must be passed over.
  const auto fonts = BuildLbxArchive({Bytes(100, 7), EncodePalette(main)});
  EXPECT_EQ(MainPalette(fonts), main);

  // Ten colours that start at index 30 replace the entries 30 to 39 and leave 29 and 40 as they
  // were.
  const std::vector<RawColour> own(10, RawColour{0, 1, 2, 3});
  const auto races = BuildLbxArchive({EncodePicture(test::PatternImage(120, 4), 30, own)});
  auto expected = main;
  for (std::size_t i = 30; i < 40; ++i) expected[i] = own[0];
  EXPECT_EQ(WithRacesScreenColours(main, races), expected);

  const auto plain = BuildLbxArchive({EncodePicture(test::PatternImage(120, 4), 0, {})});
  EXPECT_EQ(WithRacesScreenColours(main, plain), main);

  // Ties SamplePalette() to the sample archives, so that the tests below may use it as the
  // expected content of lbPal.rgb.
  EXPECT_EQ(WithRacesScreenColours(MainPalette(SampleFile("FONTS.LBX")), SampleFile("RACES.LBX")), SamplePalette());
}

TEST(RacesScreenPaletteTest, ArchivesWithoutThePaletteAreRefused) {
  EXPECT_THROW(MainPalette(BuildLbxArchive({Bytes(100, 7)})), ArchiveError) << "no record 1";
  // The value 1 fits in 6 bits, so only the length is wrong here: 1000 bytes instead of 1024. The
  // next record has the full length, and 64 is one more than the 63 that 6 bits can hold.
  EXPECT_THROW(MainPalette(BuildLbxArchive({Bytes(100, 7), Bytes(1000, 1)})), PaletteError) << "short";
  EXPECT_THROW(MainPalette(BuildLbxArchive({Bytes(100, 7), Bytes(1024, 64)})), PaletteError) << "not 6-bit";
  EXPECT_THROW(WithRacesScreenColours(test::TestPalette(), BuildLbxArchive({Bytes(10, 0)})), PictureError);
}

// GoogleTest makes a new fixture for each test, so each starts with a sample installation of its
// own. The base class is built before ws, which may therefore refer to its session.
class DataPiecesTest : public testing::Test, protected test::SampleGame {
 protected:
  const Workspace& ws = session.ws;
};

TEST_F(DataPiecesTest, ThePiecesAreMadeFromTheInstallation) {
  MakeDataPieces(ws, gameDir);
  const auto pieces = CutStringPieces(SampleFile("ESTRINGS.LBX"));
  EXPECT_EQ(ReadFileBytes(data / "EStrings.1"), pieces.head);
  EXPECT_EQ(ReadFileBytes(data / "EStrings.2"), pieces.tail);
  EXPECT_EQ(ReadFileBytes(data / "lbPal.rgb"), EncodePalette(SamplePalette()));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DataPiecesTest, TheStringPiecesComeFromTheBackupThatHoldsTheGamesOwnFile) {
  // The game's file now holds other names; its backup the game's own.
  fs::copy_file(game / "ESTRINGS.LBX", game / "estrings.bak");
  auto changed = SampleFile("ESTRINGS.LBX");
  // Puts three letters before the first name and moves all that follows by three bytes. The
  // insertion starts where the head ends, so the head's bytes stay the same.
  changed.insert(changed.begin() + 16263, {'N', 'e', 'w'});
  test::WriteAll(game / "ESTRINGS.LBX", changed);
  MakeDataPieces(ws, gameDir);
  EXPECT_EQ(ReadFileBytes(data / "EStrings.1"), CutStringPieces(SampleFile("ESTRINGS.LBX")).head);
  EXPECT_EQ(ReadFileBytes(data / "EStrings.2"), CutStringPieces(SampleFile("ESTRINGS.LBX")).tail);
}

TEST_F(DataPiecesTest, ThePiecesFollowTheGameFilesTheyWereMadeFrom) {
  MakeDataPieces(ws, gameDir);
  // Another game's string file, or the same one changed: inside the head and at its end.
  auto strings = SampleFile("ESTRINGS.LBX");
  // Flipping all bits is sure to change a byte. Offset 100 lies in the head and the last byte in
  // the tail, so the names between them stay intact and the file can still be cut.
  strings[100] ^= 0xFF;
  strings.back() ^= 0xFF;
  test::WriteAll(game / "ESTRINGS.LBX", strings);
  // Only the main palette changes. RACES.LBX still lays its own colours over it, hence the
  // expected palette below is not the test palette alone.
  test::WriteAll(game / "FONTS.LBX", BuildLbxArchive({Bytes(10, 0), EncodePalette(test::TestPalette())}));
  MakeDataPieces(ws, gameDir);
  EXPECT_EQ(ReadFileBytes(data / "EStrings.1"), CutStringPieces(strings).head);
  EXPECT_EQ(ReadFileBytes(data / "EStrings.2"), CutStringPieces(strings).tail);
  EXPECT_EQ(ReadFileBytes(data / "lbPal.rgb"),
            EncodePalette(WithRacesScreenColours(test::TestPalette(), SampleFile("RACES.LBX"))));
  EXPECT_TRUE(ui.messages.empty());

  // Pieces of an older version, without the record, are made again.
  fs::remove(data / "DataPieces.ini");
  // Without the record, a piece that differs from the game's is made again, unlike a palette,
  // which is then taken for the player's.
  test::WriteAll(data / "EStrings.1", Bytes{1});
  MakeDataPieces(ws, gameDir);
  EXPECT_EQ(ReadFileBytes(data / "EStrings.1"), CutStringPieces(strings).head);
  // The record is gone for lbPal.rgb as well, but its bytes still equal the palette made from the
  // game, so there is nothing to tell.
  EXPECT_TRUE(ui.messages.empty()) << "the palette is the game's";
}

TEST_F(DataPiecesTest, APaletteOfThePlayersIsKeptAndToldOnce) {
  MakeDataPieces(ws, gameDir);
  const Bytes mine = EncodePalette(test::TestPalette());
  test::WriteAll(data / "lbPal.rgb", mine);
  MakeDataPieces(ws, gameDir);
  // The first call told nothing, so this message comes from the palette that was replaced between
  // the two calls.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
  EXPECT_TRUE(test::MentionsFile(ui.messages[0].text, data / "lbPal.rgb")) << ui.messages[0].text;
  // Even a changed source must neither overwrite the player's palette nor bring the message again.
  test::WriteAll(game / "FONTS.LBX", BuildLbxArchive({Bytes(10, 0), EncodePalette(SamplePalette())}));
  MakeDataPieces(ws, gameDir);
  EXPECT_EQ(ui.messages.size(), 1u) << "told once";
  EXPECT_EQ(ReadFileBytes(data / "lbPal.rgb"), mine);

  // One from an older version, without the record, is the player's too.
  fs::remove(data / "DataPieces.ini");
  MakeDataPieces(ws, gameDir);
  // Without the record the message comes a second time, though the palette is the same one.
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ReadFileBytes(data / "lbPal.rgb"), mine);

  // Deleted, the game's palette comes back.
  fs::remove(data / "lbPal.rgb");
  MakeDataPieces(ws, gameDir);
  // FONTS.LBX now holds SamplePalette(), which already includes the colours of RACES.LBX. Laying
  // them over it again changes nothing.
  EXPECT_EQ(ReadFileBytes(data / "lbPal.rgb"), EncodePalette(SamplePalette()));
}

TEST_F(DataPiecesTest, AMissingOrMalformedSourceIsNamed) {
  struct Case {
    const char* fault;
    const char* file;
    Bytes bytes;  // empty: the file is missing
    const char* piece;
  } cases[] = {
      {"no FONTS.LBX", "FONTS.LBX", {}, "lbPal.rgb"},
      {"a FONTS.LBX without the palette", "FONTS.LBX", BuildLbxArchive({Bytes(10, 1)}), "lbPal.rgb"},
      {"an ESTRINGS.LBX without the names", "ESTRINGS.LBX", Bytes(20000, 'x'), "EStrings.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const auto path = game / c.file;
    // All cases share one installation, so the source is kept here and put back at the end of the
    // loop; otherwise the next case would meet two faults.
    const auto before = ReadFileBytes(path);
    if (c.bytes.empty()) {
      fs::remove(path);
    } else {
      test::WriteAll(path, c.bytes);
    }
    // With no piece left, each must be made from its source. It also keeps a piece made in an
    // earlier case from passing for one made in this one.
    for (const auto* piece : {"EStrings.1", "EStrings.2", "lbPal.rgb"}) fs::remove(data / piece);
    try {
      MakeDataPieces(ws, gameDir);
      // Records the failure without leaving the loop, so the source is still put back.
      ADD_FAILURE() << "no error";
    } catch (const DataPieceError& error) {
      EXPECT_TRUE(test::MentionsFile(error.what(), path)) << error.what();
    }
    EXPECT_FALSE(fs::exists(data / c.piece));
    test::WriteAll(path, before);
  }
}

TEST_F(DataPiecesTest, APlayersPaletteFileReplacesTheOneThere) {
  MakeDataPieces(ws, gameDir);
  const auto mine = temp / "mine.rgb";
  auto bytes = EncodePalette(test::TestPalette());
  // The file has 1124 bytes, of which the first 1024 are installed.
  bytes.insert(bytes.end(), 100, 9);  // what follows the palette is not used
  test::WriteAll(mine, bytes);
  InstallPaletteFile(ws, mine);
  EXPECT_EQ(ReadFileBytes(data / "lbPal.rgb"), EncodePalette(test::TestPalette()));
  EXPECT_EQ(ui.messages.size(), 1u) << "the player is told it is kept";
  // The installed palette counts as the player's: a later run keeps it and does not tell of it
  // again.
  MakeDataPieces(ws, gameDir);
  EXPECT_EQ(ReadFileBytes(data / "lbPal.rgb"), EncodePalette(test::TestPalette()));
  EXPECT_EQ(ui.messages.size(), 1u);

  // One byte less than a palette needs. Neither this file nor a missing one may touch the palette
  // installed before.
  test::WriteAll(mine, Bytes(1023, 1));
  EXPECT_THROW(InstallPaletteFile(ws, mine), DataPieceError);
  EXPECT_THROW(InstallPaletteFile(ws, temp / "none.rgb"), DataPieceError);
  EXPECT_EQ(ReadFileBytes(data / "lbPal.rgb"), EncodePalette(test::TestPalette()));
}

}  // namespace
}  // namespace vh
