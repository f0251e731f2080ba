/*
 * Checks that OverwriteFile leaves an ordinary file holding exactly the given bytes, whatever
 * stood at the path. Each OverwriteCase prepares the path through its callback, then one
 * parameterised test overwrites it and examines the result. Two further tests cover what that one
 * does not look at: that other names of the old file keep their content, and that a directory with
 * something in it is refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/FileError.h"
#include "base/ScratchFile.h"
#include "support/FileSystemTraits.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// What is at the path before the scratch file is written over it.
struct OverwriteCase {
  // Becomes part of the test's name and also picks out the case to skip, so a renamed link case
  // needs the same change in the test body.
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
  OverwriteFile(path, Bytes(5000, 0xAB));
  // is_regular_file follows links, so a link left in place would pass the next check; this one
  // catches it.
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_TRUE(fs::is_regular_file(path));
  // Old bytes left behind would show here: 5000 bytes written over 95000 without truncation would
  // still read as 95000.
  EXPECT_EQ(dir.Read("temp.bmp"), Bytes(5000, 0xAB));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverwriteFileTest,
    testing::Values(OverwriteCase{"Nothing", [](const test::TempDir&, const fs::path&) {}},
                    OverwriteCase{"ALongerFile", [](const test::TempDir& dir,
                                                    const fs::path&) { dir.Write("temp.bmp", Bytes(95000, 1)); }},
                    OverwriteCase{"AShorterFile", [](const test::TempDir& dir,
                                                     const fs::path&) { dir.Write("temp.bmp", Bytes(10, 1)); }},
                    OverwriteCase{"ALinkToAnotherFile",
                                  [](const test::TempDir& dir, const fs::path& path) {
                                    fs::create_symlink(dir.Write("target", Bytes(10, 1)), path);
                                  }},
                    OverwriteCase{"AFileOfTwoNames",
                                  [](const test::TempDir& dir, const fs::path& path) {
                                    fs::create_hard_link(dir.Write("target", Bytes(10, 1)), path);
                                  }},
                    OverwriteCase{"AnEmptyDirectory",
                                  [](const test::TempDir&, const fs::path& path) { fs::create_directory(path); }}),
    [](const testing::TestParamInfo<OverwriteCase>& info) { return std::string(info.param.name); });

TEST(OverwriteFileTest, NeverWritesThroughToAnotherName) {
  if (!test::SymbolicLinksWork()) GTEST_SKIP() << test::kNoSymbolicLinks;
  test::TempDir dir;
  const auto target = dir.Write("target", Bytes(10, 1));
  fs::create_symlink(target, dir / "link");
  fs::create_hard_link(target, dir / "second");
  // Both names lead to the same 10 bytes, so a write through either would change target.
  OverwriteFile(dir / "link", Bytes(3, 2));
  OverwriteFile(dir / "second", Bytes(3, 3));
  EXPECT_EQ(dir.Read("target"), Bytes(10, 1));
  EXPECT_EQ(dir.Read("link"), Bytes(3, 2));
  EXPECT_EQ(dir.Read("second"), Bytes(3, 3));
}

TEST(OverwriteFileTest, AFullDirectoryInTheWayIsAFailure) {
  test::TempDir dir;
  // Unlike the empty directory among the cases, this one has content, which must survive.
  fs::create_directories(dir / "temp.bmp" / "inside");
  EXPECT_THROW(OverwriteFile(dir / "temp.bmp", Bytes(3, 2)), FileError);
  EXPECT_TRUE(fs::is_directory(dir / "temp.bmp" / "inside"));
}

}  // namespace
}  // namespace vh
