/*
 * Checks reading and writing files in a real temporary folder, and how paths are turned into text.
 * The file tests set up a starting state with test::TempDir, make the call and read the folder
 * back, so a failure is judged by what it leaves on disk as well as by its FileError. The three
 * writers differ: OverwriteFile puts a new ordinary file at the path, WriteInPlace changes bytes
 * inside the existing file, and WriteRecordFile replaces the whole record or leaves what was
 * there. The path tests run from a table whose expected text depends on the platform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "base/ScratchFile.h"
#include "support/FileSystemTraits.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

Bytes Filled(std::size_t size, std::uint8_t value) { return Bytes(size, value); }

TEST(ReadFileBytesTest, ReadsTheWholeFileAndRefusesWhatIsNoFile) {
  test::TempDir dir;
  const auto path = dir.Write("file", Filled(9000, 7));
  EXPECT_EQ(ReadFileBytes(path), Filled(9000, 7));
  EXPECT_EQ(ReadFileBytes(dir.Write("empty", {})), Bytes{});
  // The second argument is the largest size accepted: 9000 bytes against 8999 throws instead of
  // returning the first 8999.
  EXPECT_THROW(ReadFileBytes(path, 8999), FileError) << "longer than the limit";
  EXPECT_THROW(ReadFileBytes(dir / "missing"), FileError);
  EXPECT_THROW(ReadFileBytes(dir.path()), FileError);
}

TEST(ReadFileRangeTest, ReadsExactlyTheBytesAskedForOrFails) {
  test::TempDir dir;
  Bytes bytes(100);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  const auto path = dir.Write("file", bytes);
  EXPECT_EQ(ReadFileRange(path, 0, 4), (Bytes{0, 1, 2, 3}));
  EXPECT_EQ(ReadFileRange(path, 98, 2), (Bytes{98, 99}));
  EXPECT_THROW(ReadFileRange(path, 98, 3), FileError) << "past the end";
  EXPECT_THROW(ReadFileRange(dir / "missing", 0, 1), FileError);
  EXPECT_EQ(FileSize(path), 100u);
  EXPECT_THROW(FileSize(dir / "missing"), FileError);

  // One opening for several parts: in order, back again, and on after a read past the end.
  FileReader reader(path);
  EXPECT_EQ(reader.size(), 100u);
  EXPECT_EQ(reader.Read(0, 2), (Bytes{0, 1}));
  EXPECT_EQ(reader.Read(2, 2), (Bytes{2, 3}));
  EXPECT_EQ(reader.Read(1, 1), (Bytes{1}));
  EXPECT_THROW(reader.Read(99, 2), FileError);
  EXPECT_EQ(reader.Read(50, 1), (Bytes{50}));
  EXPECT_THROW(FileReader(dir.path()), FileError) << "a folder";
}

// What is at the path before the scratch file is written over it.
struct OverwriteCase {
  const char* name;
  // Gets the folder, where it can put a link's target, and the path to occupy.
  std::function<void(const test::TempDir&, const fs::path&)> before;
};

class OverwriteFileTest : public testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwriteFileTest, LeavesExactlyTheNewBytesInAnOrdinaryFile) {
  // The string_view makes this compare text, not pointers. The name must stay the same as in the
  // case list below, or the skip no longer applies.
  if (GetParam().name == std::string_view("ALinkToAnotherFile") && !test::SymbolicLinksWork()) {
    GTEST_SKIP() << test::kNoSymbolicLinks;
  }
  test::TempDir dir;
  const auto path = dir / "temp.bmp";
  GetParam().before(dir, path);
  OverwriteFile(path, Filled(5000, 0xAB));
  // is_regular_file follows links and would accept a link to a file, so the path itself is checked
  // for being a link first.
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(dir.Read("temp.bmp"), Filled(5000, 0xAB));
}

// The test writes 5000 bytes. Over 95000 old ones, a tail left behind would show; over 10, a write
// that kept to the old size would. The last argument names each test after its case, so the names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverwriteFileTest,
    testing::Values(OverwriteCase{"Nothing", [](const test::TempDir&, const fs::path&) {}},
                    OverwriteCase{"ALongerFile", [](const test::TempDir& dir,
                                                    const fs::path&) { dir.Write("temp.bmp", Filled(95000, 1)); }},
                    OverwriteCase{"AShorterFile", [](const test::TempDir& dir,
                                                     const fs::path&) { dir.Write("temp.bmp", Filled(10, 1)); }},
                    OverwriteCase{"ALinkToAnotherFile",
                                  [](const test::TempDir& dir, const fs::path& path) {
                                    fs::create_symlink(dir.Write("target", Filled(10, 1)), path);
                                  }},
                    OverwriteCase{"AFileOfTwoNames",
                                  [](const test::TempDir& dir, const fs::path& path) {
                                    fs::create_hard_link(dir.Write("target", Filled(10, 1)), path);
                                  }},
                    OverwriteCase{"AnEmptyDirectory",
                                  [](const test::TempDir&, const fs::path& path) { fs::create_directory(path); }}),
    [](const testing::TestParamInfo<OverwriteCase>& info) { return std::string(info.param.name); });

TEST(OverwriteFileTest, NeverWritesThroughToAnotherName) {
  if (!test::SymbolicLinksWork()) GTEST_SKIP() << test::kNoSymbolicLinks;
  test::TempDir dir;
  const auto target = dir.Write("target", Filled(10, 1));
  fs::create_symlink(target, dir / "link");
  fs::create_hard_link(target, dir / "second");
  // All three names lead to the same 10 bytes at first. Each write has its own value, so reading
  // them back shows which file it reached; target must keep its ones.
  OverwriteFile(dir / "link", Filled(3, 2));
  OverwriteFile(dir / "second", Filled(3, 3));
  EXPECT_EQ(dir.Read("target"), Filled(10, 1));
  EXPECT_EQ(dir.Read("link"), Filled(3, 2));
  EXPECT_EQ(dir.Read("second"), Filled(3, 3));
}

TEST(OverwriteFileTest, AFullDirectoryInTheWayIsAFailure) {
  test::TempDir dir;
  // An empty directory is replaced, as in the cases above; one that holds something must survive
  // with its content.
  fs::create_directories(dir / "temp.bmp" / "inside");
  EXPECT_THROW(OverwriteFile(dir / "temp.bmp", Filled(3, 2)), FileError);
  EXPECT_TRUE(fs::is_directory(dir / "temp.bmp" / "inside"));
}

// Paths are stored, printed and shown as the platform writes them: with
// backslashes on Windows, whichever separators they came with.
struct NativePathCase {
  const char* name;
  const char* text;
  const char* onWindows;
};

class NativePathTextTest : public ::testing::TestWithParam<NativePathCase> {};

// Outside Windows a backslash is an ordinary character in a file name, so the text is expected
// back unchanged, even where it mixes both separators.
std::string Expected(const NativePathCase& c) {
#ifdef _WIN32
  return c.onWindows;
#else
  return c.text;
#endif
}

TEST_P(NativePathTextTest, SpellsThePathAsThePlatformWritesIt) {
  const auto& c = GetParam();
  EXPECT_EQ(NativePathText(c.text), Expected(c));
  // The round trip through a path must keep the two UTF-8 bytes of the accented letter in the
  // first case.
  EXPECT_EQ(PathToUtf8(PathFromUtf8(c.text)), Expected(c));
  EXPECT_EQ(Quoted(std::string(c.text)), "'" + Expected(c) + "'");
  EXPECT_EQ(Quoted(PathFromUtf8(c.text)), "'" + Expected(c) + "'");
}

INSTANTIATE_TEST_SUITE_P(Paths, NativePathTextTest,
                         ::testing::Values(NativePathCase{"QtDialog", "C:/users/Zo\xc3\xab/Documents/Psilon.rac",
                                                          "C:\\users\\Zo\xc3\xab\\Documents\\Psilon.rac"},
                                           NativePathCase{"SteamRegistry",
                                                          "c:/program files (x86)/steam\\steamapps\\common",
                                                          "c:\\program files (x86)\\steam\\steamapps\\common"},
                                           NativePathCase{"Native", "C:\\GOG Games\\Master of Orion 2\\",
                                                          "C:\\GOG Games\\Master of Orion 2\\"},
                                           NativePathCase{"BareName", "Psilon.rac", "Psilon.rac"},
                                           NativePathCase{"Relative", "pictures/large.bmp", "pictures\\large.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteInPlaceTest, WritesEveryPieceInItsPlaceOrNoneWhenOneDoesNotFit) {
  test::TempDir dir;
  const auto path = dir.Write("archive", Filled(100, 0));
  const auto inode = fs::hard_link_count(path);
  const auto ones = Filled(4, 1), twos = Filled(5, 2), threes = Filled(10, 3), nines = Filled(4, 9);
  const auto seven = Filled(1, 7), eights = Filled(2, 8);
  // The offsets are not in rising order, and need not be. The piece at 90 is 10 bytes long and
  // ends exactly at the file's end, 100, so it still fits.
  const std::vector<PlacedBytes> pieces = {{90, threes}, {0, ones}, {50, twos}};
  WriteInPlace(path, pieces);
  auto expected = Filled(100, 0);
  std::fill_n(expected.begin(), 4, 1);
  std::fill_n(expected.begin() + 50, 5, 2);
  std::fill_n(expected.begin() + 90, 10, 3);
  EXPECT_EQ(dir.Read("archive"), expected);
  EXPECT_EQ(fs::hard_link_count(path), inode);
  // 98 + 4 = 102 passes the end at 100. The first piece would fit, so its nines at offset 0 would
  // show if it were written before the second was checked.
  const std::vector<PlacedBytes> tooLong = {{0, nines}, {98, nines}};
  EXPECT_THROW(WriteInPlace(path, tooLong), FileError);
  EXPECT_EQ(dir.Read("archive"), expected) << "a piece past the end is refused before the first is written";
  // The second piece starts right at the old end, so the file grows from 100 to 102 bytes without
  // a gap.
  const std::vector<PlacedBytes> growing = {{0, seven}, {100, eights}};
  WriteInPlace(path, growing, /*allowGrowth=*/true);
  expected[0] = 7;
  expected.insert(expected.end(), {8, 8});
  EXPECT_EQ(dir.Read("archive"), expected);
}

// Gives the full listing, sorted because directory_iterator promises no order, so that files left
// behind show up in a comparison.
std::vector<fs::path> Entries(const fs::path& dir) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteRecordFileTest, WritesTheRecordWholeAndReplacesTheOldOne) {
  test::TempDir dir;
  WriteRecordFile(dir / "record.ini", Filled(40, 1));
  EXPECT_EQ(dir.Read("record.ini"), Filled(40, 1));
  // Shorter than the 40 bytes before it, so any remainder of the old record would show.
  WriteRecordFile(dir / "record.ini", Filled(3, 2));
  EXPECT_EQ(dir.Read("record.ini"), Filled(3, 2));
  EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{"record.ini"}) << "no temporary file is left";
}

TEST(WriteRecordFileTest, AFailureNamesTheRecordAndLeavesWhatWasThere) {
  test::TempDir dir;
  fs::create_directories(dir / "record.ini" / "inside");
  try {
    WriteRecordFile(dir / "record.ini", Filled(3, 2));
    FAIL() << "a directory in the way was replaced";
  } catch (const FileError& error) {
    // The caller must read the name it asked for in the message, not just that of some temporary
    // file.
    EXPECT_NE(std::string(error.what()).find("record.ini"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(fs::is_directory(dir / "record.ini" / "inside"));
  EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{"record.ini"});
  // A missing parent folder is an error; the write does not create it.
  EXPECT_THROW(WriteRecordFile(dir / "missing" / "record.ini", Filled(3, 2)), FileError);
}

}  // namespace
}  // namespace vh
