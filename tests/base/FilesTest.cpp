#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/Files.h"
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
}

// What is at the path before the scratch file is written over it.
struct OverwriteCase {
  const char* name;
  std::function<void(const test::TempDir&, const fs::path&)> before;
};

class OverwriteFileTest : public testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwriteFileTest, LeavesExactlyTheNewBytesInAnOrdinaryFile) {
  if (GetParam().name == std::string_view("ALinkToAnotherFile") && !test::SymbolicLinksWork()) {
    GTEST_SKIP() << test::kNoSymbolicLinks;
  }
  test::TempDir dir;
  const auto path = dir / "temp.bmp";
  GetParam().before(dir, path);
  OverwriteFile(path, Filled(5000, 0xAB));
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(dir.Read("temp.bmp"), Filled(5000, 0xAB));
}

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
  OverwriteFile(dir / "link", Filled(3, 2));
  OverwriteFile(dir / "second", Filled(3, 3));
  EXPECT_EQ(dir.Read("target"), Filled(10, 1));
  EXPECT_EQ(dir.Read("link"), Filled(3, 2));
  EXPECT_EQ(dir.Read("second"), Filled(3, 3));
}

TEST(OverwriteFileTest, AFullDirectoryInTheWayIsAFailure) {
  test::TempDir dir;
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

}  // namespace
}  // namespace vh
