/*
 * Checks three ways of reading a file: whole with ReadFileBytes, one stretch with ReadFileRange,
 * and several stretches through one open FileReader. A read gives exactly the bytes asked for or
 * throws FileError, with no short result in between. A missing file or a folder is a FileError
 * too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "base/Bytes.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "support/TempDir.h"

namespace vh {
namespace {

TEST(ReadFileBytesTest, ReadsTheWholeFileAndRefusesWhatIsNoFile) {
  test::TempDir dir;
  const auto path = dir.Write("file", Bytes(9000, 7));
  EXPECT_EQ(ReadFileBytes(path), Bytes(9000, 7));
  EXPECT_EQ(ReadFileBytes(dir.Write("empty", {})), Bytes{});
  // The file is 9000 bytes: one over the limit is refused, not cut down to fit.
  EXPECT_THROW(ReadFileBytes(path, 8999), FileError) << "longer than the limit";
  EXPECT_THROW(ReadFileBytes(dir / "missing"), FileError);
  EXPECT_THROW(ReadFileBytes(dir.path()), FileError);
}

TEST(ReadFileRangeTest, ReadsExactlyTheBytesAskedForOrFails) {
  test::TempDir dir;
  Bytes bytes(100);
  // Each byte holds its own offset, so the expected values are also the positions read.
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

}  // namespace
}  // namespace vh
