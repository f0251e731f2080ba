/*
 * Checks WriteRecordFile by what it leaves in a fresh temporary folder: the record's bytes read
 * back, and the folder's whole listing, where a leftover temporary file would show. After a
 * success and after a failure alike, record.ini must be the sole entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AtomicWrite.h"
#include "base/Bytes.h"
#include "base/FileError.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// directory_iterator gives the entries in no fixed order, so they are sorted to compare with a
// fixed list.
std::vector<fs::path> Entries(const fs::path& dir) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteRecordFileTest, WritesTheRecordWholeAndReplacesTheOldOne) {
  test::TempDir dir;
  WriteRecordFile(dir / "record.ini", Bytes(40, 1));
  EXPECT_EQ(dir.Read("record.ini"), Bytes(40, 1));
  WriteRecordFile(dir / "record.ini", Bytes(3, 2));
  EXPECT_EQ(dir.Read("record.ini"), Bytes(3, 2));
  EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{"record.ini"}) << "no temporary file is left";
}

TEST(WriteRecordFileTest, AFailureNamesTheRecordAndLeavesWhatWasThere) {
  test::TempDir dir;
  // A directory with something in it cannot give way to a file, which forces the failure without
  // touching any permissions.
  fs::create_directories(dir / "record.ini" / "inside");
  try {
    WriteRecordFile(dir / "record.ini", Bytes(3, 2));
    FAIL() << "a directory in the way was replaced";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("record.ini"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(fs::is_directory(dir / "record.ini" / "inside"));
  EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{"record.ini"});
  EXPECT_THROW(WriteRecordFile(dir / "missing" / "record.ini", Bytes(3, 2)), FileError);
}

}  // namespace
}  // namespace vh
