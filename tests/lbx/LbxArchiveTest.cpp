/*
 * Checks how records are found, read and replaced inside an LBX archive, first on byte buffers and
 * then on files. ThreeRecords builds the shared sample: its records start at 2048, 2098 and 2178
 * and the last ends at 2208, which is where the offsets written out in the cases come from. The
 * damaged archives are tried both in memory and through a file, and must fail with the same
 * message. The file fixture writes a fresh sample for each test, and the file is compared
 * afterwards to show what a call changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/FileError.h"
#include "base/PathText.h"
#include "lbx/FormatErrors.h"
#include "lbx/LbxArchive.h"
#include "lbx/LbxBuilder.h"
#include "lbx/LbxFiles.h"
#include "support/LbxRecordReplace.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

// The values step by 3 and wrap at 256, so Pattern(50, 1) starts 1, 4, 7. Patterns with different
// seeds differ at every index, so no byte of one record can pass for the byte at the same place in
// another.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + 3 * i);
  return bytes;
}

// Three records of 50, 80 and 30 bytes.
Bytes ThreeRecords() { return BuildLbxArchive({Pattern(50, 1), Pattern(80, 2), Pattern(30, 3)}); }

// The bytes at which two buffers of the same size differ.
std::vector<std::size_t> Differences(ByteView a, ByteView b) {
  std::vector<std::size_t> at;
  // The loop is bounded by a alone, so b must be at least as long.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) at.push_back(i);
  }
  return at;
}

TEST(LbxBuilderTest, LaysOutCountSignatureTableAndRecords) {
  const auto archive = ThreeRecords();
  ASSERT_EQ(archive.size(), 2048u + 160);
  EXPECT_EQ(GetI16(archive, 0), 3);
  EXPECT_EQ(Bytes(archive.begin() + 2, archive.begin() + 6), (Bytes{0xAD, 0xFE, 0x00, 0x00}));
  // Three records need four table entries, since the end of the last one is stored too: 2048, then
  // 2048 + 50 = 2098, 2098 + 80 = 2178 and 2178 + 30 = 2208, which is also the file size.
  EXPECT_EQ(GetU32(archive, 8), 2048u);
  EXPECT_EQ(GetU32(archive, 12), 2098u);
  EXPECT_EQ(GetU32(archive, 16), 2178u);
  EXPECT_EQ(GetU32(archive, 20), 2208u);
  EXPECT_EQ(ListLbxRecords(archive), (std::vector<LbxRecordPlace>{{2048, 2098}, {2098, 2178}, {2178, 2208}}));
}

TEST(LbxBuilderTest, RecordTablesHoldCountSizeAndZeroFilledRecords) {
  // The record size is 4, so the two-byte record is filled up with zeros and the five-byte one
  // loses its last byte, 7. The count and the size come first, as two bytes each with the low byte
  // in front.
  const auto table = BuildRecordTable(4, {Bytes{1, 2}, Bytes{3, 4, 5, 6, 7}});
  EXPECT_EQ(table, (Bytes{2, 0, 4, 0, 1, 2, 0, 0, 3, 4, 5, 6}));
}

// The archive is put together by hand here, so that extraction is checked without relying on
// BuildLbxArchive. The record is bytes 100 to 149, the end entry of 150 being exclusive.
TEST(LbxArchiveTest, ExtractsTheBytesBetweenTwoTableEntries) {
  Bytes archive(200);
  PutI16(archive, 0, 1);
  PutU32(archive, 8, 100);
  PutU32(archive, 12, 150);
  for (std::size_t i = 100; i < 150; ++i) archive[i] = static_cast<std::uint8_t>(i);
  const auto record = ExtractLbxRecord(archive, 0);
  EXPECT_EQ(record, Bytes(archive.begin() + 100, archive.begin() + 150));
}

TEST(LbxArchiveTest, ReplacingWithARecordOfEqualLengthChangesOnlyThatRecord) {
  const auto before = ThreeRecords();
  auto archive = before;
  // The return value is the offset at which the record starts. Seeds 2 and 200 differ at every
  // index, so a replacement that wrote too little would show in the last check.
  EXPECT_EQ(test::ReplaceLbxRecord(archive, 1, Pattern(80, 200)), 2098u);
  for (const auto at : Differences(before, archive)) {
    EXPECT_GE(at, 2098u);
    EXPECT_LT(at, 2178u);
  }
  EXPECT_EQ(ExtractLbxRecord(archive, 1), Pattern(80, 200));
}

// The table is left alone, so the record still reads as 80 bytes: the new ten at 2098 to 2107,
// followed by the old bytes from 2108 on.
TEST(LbxArchiveTest, AShorterReplacementChangesOnlyTheRecordsFirstBytes) {
  const auto before = ThreeRecords();
  auto archive = before;
  test::ReplaceLbxRecord(archive, 1, Bytes(10, 0xEE));
  const auto record = ExtractLbxRecord(archive, 1);
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 10), Bytes(10, 0xEE));
  EXPECT_EQ(Bytes(record.begin() + 10, record.end()), Bytes(before.begin() + 2108, before.begin() + 2178));
  EXPECT_EQ(Bytes(archive.begin(), archive.begin() + 2098), Bytes(before.begin(), before.begin() + 2098));
  EXPECT_EQ(Bytes(archive.begin() + 2178, archive.end()), Bytes(before.begin() + 2178, before.end()));
}

TEST(LbxArchiveTest, ALongerReplacementIsRefusedAndChangesNothing) {
  const auto before = ThreeRecords();
  auto archive = before;
  // Record 2 holds 30 bytes, so 31 is the smallest length that does not fit.
  EXPECT_THROW(test::ReplaceLbxRecord(archive, 2, Pattern(31, 9)), RecordTooShortError);
  EXPECT_EQ(archive, before);
}

TEST(LbxArchiveTest, PuttingBackAnExtractedRecordLeavesTheArchiveAsItWas) {
  const auto before = ThreeRecords();
  for (int n = 0; n < 3; ++n) {
    auto archive = before;
    test::ReplaceLbxRecord(archive, n, ExtractLbxRecord(archive, n));
    EXPECT_EQ(archive, before) << n;
  }
}

// A damaged archive, the record asked for, and whether replacing it must fail as
// refused for length rather than as a damaged archive.
struct MalformedArchive {
  // Becomes the last part of the test's name, so it may hold letters, digits and underscores but
  // no spaces, and must differ from case to case.
  const char* fault;
  // Applied to a fresh ThreeRecords archive; it may change bytes or cut the buffer.
  std::function<void(Bytes&)> damage;
  int record;
  // Set where both entries lie inside the file but leave no room between them. Even a one-byte
  // replacement is then too long, while extracting still fails as a damaged archive.
  bool replaceTooShort = false;
};

class MalformedArchiveTest : public testing::TestWithParam<MalformedArchive> {};

TEST_P(MalformedArchiveTest, FailsWithoutReadingOrWritingOutsideTheFile) {
  auto archive = ThreeRecords();
  GetParam().damage(archive);
  // Copied after the damage and before the calls, so the last comparison shows that the refused
  // replacement wrote nothing.
  const auto damaged = archive;
  EXPECT_THROW(ExtractLbxRecord(archive, GetParam().record), ArchiveError);
  if (GetParam().replaceTooShort) {
    EXPECT_THROW(test::ReplaceLbxRecord(archive, GetParam().record, Bytes{1}), RecordTooShortError);
  } else {
    EXPECT_THROW(test::ReplaceLbxRecord(archive, GetParam().record, Bytes{1}), ArchiveError);
  }
  EXPECT_EQ(archive, damaged);
}

// The text of the ArchiveError that f throws; empty when it throws none.
std::string ArchiveErrorOf(const std::function<void()>& f) {
  // Other exception types are not caught here and fail the test that called.
  try {
    f();
  } catch (const ArchiveError& error) {
    return error.what();
  }
  return "";
}

TEST_P(MalformedArchiveTest, TheArchiveFileFailsAlikeFromItsHeaderAlone) {
  test::TempDir dir;
  auto archive = ThreeRecords();
  GetParam().damage(archive);
  const auto path = dir.Write("DAMAGED.LBX", archive);
  const int n = GetParam().record;
  // The message from the in-memory version is the yardstick for the file version, so the two
  // cannot drift apart in what they report.
  const auto expected = ArchiveErrorOf([&] { ExtractLbxRecord(archive, n); });
  // Without this check, two calls that both failed to throw would compare equal.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ArchiveErrorOf([&] { ReadLbxRecord(path, n); }), expected);
  test::ScriptedUserInterface ui;
  // The one-byte source is valid in itself, so the failure must come from the archive. Here it is
  // reported through the return value instead of an exception.
  EXPECT_FALSE(WriteLbxRecordFromFile(Workspace{ui, dir.path(), dir.path()}, path, n, dir.Write("one.lb", Bytes{1})));
  EXPECT_EQ(dir.Read("DAMAGED.LBX"), archive);
}

// Record n is bounded by the entries at 8 + 4n and 12 + 4n. Offset 8 is therefore the start of
// record 0, 12 both its end and the start of record 1, and 20 the end of record 2. An end of 2000
// gives record 0 a length of 2000 - 2048 = -48, and an end of 2048 a length of 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedArchiveTest,
    testing::Values(MalformedArchive{"HeaderShorterThan8Bytes", [](Bytes& a) { a.resize(7); }, 0},
                    MalformedArchive{"NegativeEntryCount", [](Bytes& a) { PutI16(a, 0, -2); }, 0},
                    MalformedArchive{"RecordNumberEqualToTheCount", [](Bytes&) {}, 3},
                    MalformedArchive{"NegativeRecordNumber", [](Bytes&) {}, -1},
                    MalformedArchive{"TablePastTheEndOfTheFile",
                                     [](Bytes& a) {
                                       // The count of 500 makes record 5 a valid number, but its
                                       // entries lie at 28 and 32, so a file of 30 bytes stops in
                                       // the middle of the first.
                                       PutI16(a, 0, 500);
                                       a.resize(30);
                                     },
                                     5},
                    MalformedArchive{"StartOutsideTheFile",
                                     [](Bytes& a) { PutU32(a, 12, static_cast<std::uint32_t>(a.size() + 1)); }, 1},
                    MalformedArchive{"EndOutsideTheFile", [](Bytes& a) { PutU32(a, 20, 0x7FFFFFF0); }, 2},
                    MalformedArchive{"NegativeStart", [](Bytes& a) { PutI32(a, 8, -100); }, 0},
                    MalformedArchive{"EndBeforeStart", [](Bytes& a) { PutU32(a, 12, 2000); }, 0, true},
                    MalformedArchive{"ZeroLength", [](Bytes& a) { PutU32(a, 12, 2048); }, 0, true}),
    [](const testing::TestParamInfo<MalformedArchive>& info) { return std::string(info.param.fault); });

TEST(LbxArchiveTest, TheHeaderAloneGivesEveryRecordsPlace) {
  const auto archive = ThreeRecords();
  for (int n = 0; n < 3; ++n) {
    const auto head = ByteView(archive).first(LbxHeadSize(n));
    // The full size is passed beside the head, because the cut-off head can no longer tell whether
    // a record ends inside the file.
    EXPECT_EQ(FindLbxRecord(head, archive.size(), n), FindLbxRecord(archive, n)) << n;
  }
}

TEST(LbxArchiveTest, AnEmptyReplacementIsRefused) {
  auto archive = ThreeRecords();
  // Zero bytes would fit into the 50 of record 0, so this refusal is separate from the one for
  // length.
  EXPECT_THROW(test::ReplaceLbxRecord(archive, 0, Bytes{}), ArchiveError);
}

// Members are initialised in the order they are declared: dir and ui must come before ws, which is
// built from them, and before must precede archive, which writes it to disk.
class LbxFilesTest : public testing::Test {
 protected:
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  Workspace ws{ui, dir.path(), dir.path()};
  Bytes before = ThreeRecords();
  std::filesystem::path archive = dir.Write("RACES.LBX", before);

  // The expected message list when one warning and nothing else was shown.
  std::vector<test::RecordedMessage> Only(const char* title, const std::string& text) {
    return {{MessageIcon::Warning, title, text}};
  }
};

TEST_F(LbxFilesTest, WriteLbxRecordFromFileWritesTheRecordInPlace) {
  const auto source = dir.Write("temp.lb", Pattern(20, 77));
  EXPECT_TRUE(WriteLbxRecordFromFile(ws, archive, 1, source));
  auto expected = before;
  // Twenty bytes go to the start of the 80-byte record 1; the other sixty keep their old values.
  PutBlock(expected, 2098, Pattern(20, 77));
  EXPECT_EQ(dir.Read("RACES.LBX"), expected);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LbxFilesTest, WriteLbxRecordFromFileRefusesALongerFileAndLeavesTheArchive) {
  const auto source = dir.Write("temp.lb", Pattern(51, 77));
  EXPECT_FALSE(WriteLbxRecordFromFile(ws, archive, 0, source));
  EXPECT_EQ(ui.messages, Only("LBXport", "Exported file is longer than LBX record to be replaced.  Aborting..."));
  EXPECT_EQ(dir.Read("RACES.LBX"), before);
}

TEST_F(LbxFilesTest, WriteLbxRecordFromFileFailuresNameTheArchive) {
  const auto empty = dir.Write("empty.lb", Bytes{});
  const auto text = "Error exporting record to file '" + PathToUtf8(archive) + "'";
  // One source cannot be read and the other is read but holds nothing; both must be reported under
  // the archive's name. Searching with rfind from position 0 tests for a prefix, leaving the
  // wording of the cause open.
  for (const auto& source : {dir / "missing.lb", empty}) {
    ui.messages.clear();
    EXPECT_FALSE(WriteLbxRecordFromFile(ws, archive, 0, source));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "LBXport");
    EXPECT_EQ(ui.messages[0].text.rfind(text + ": ", 0), 0u) << "and the cause";
  }
  ui.messages.clear();
  // The source is fine this time, but the archive's records are numbered 0 to 2.
  EXPECT_FALSE(WriteLbxRecordFromFile(ws, archive, 3, dir.Write("one.lb", Bytes{1})));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind(text + ": ", 0), 0u) << "and the cause";
  EXPECT_EQ(dir.Read("RACES.LBX"), before);
}

TEST_F(LbxFilesTest, ExtractLbxRecordToFileReplacesALongerDestinationWithExactlyTheRecord) {
  // The old file is 5000 bytes long, so leftovers would show if it were overwritten without being
  // cut to the 30 bytes of record 2.
  const auto dest = dir.Write("RaceS0.lb", Bytes(5000, 9));
  EXPECT_TRUE(ExtractLbxRecordToFile(ws, archive, 2, dest));
  EXPECT_EQ(dir.Read("RaceS0.lb"), Pattern(30, 3));
  EXPECT_TRUE(WriteLbxRecordFromFile(ws, archive, 2, dest));
  EXPECT_EQ(dir.Read("RACES.LBX"), before);
}

TEST_F(LbxFilesTest, ReadLbxRecordReadsEachRecordOfTheFile) {
  for (int n = 0; n < 3; ++n) EXPECT_EQ(ReadLbxRecord(archive, n), ExtractLbxRecord(before, n)) << n;
  EXPECT_THROW(ReadLbxRecord(dir / "none.lbx", 0), FileError);
}

TEST_F(LbxFilesTest, ExtractLbxRecordToFileFailuresNameTheArchive) {
  auto zeroLength = before;
  // The entry at 12 ends record 0, which starts at 2048, so its length becomes 0.
  PutU32(zeroLength, 12, 2048);
  const auto damaged = dir.Write("damaged.lbx", zeroLength);
  const auto dest = dir / "out.lb";
  for (const auto& [path, n] : {std::pair{damaged, 0}, std::pair{archive, 3}, std::pair{dir / "none.lbx", 0}}) {
    ui.messages.clear();
    EXPECT_FALSE(ExtractLbxRecordToFile(ws, path, n, dest));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "LBXtract");
    EXPECT_EQ(ui.messages[0].text.rfind("Error extracting record from file '" + PathToUtf8(path) + "': ", 0), 0u)
        << "and the cause";
  }
  // None of the three failures may leave an output file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(dest));
}

}  // namespace
}  // namespace vh
