/*
 * Checks that WriteInPlace puts several pieces at their offsets in an existing file, leaving the
 * other bytes alone, and that it refuses the whole list if one piece runs past the end, unless
 * growth is allowed. The steps share one file, so each expectation builds on the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/Bytes.h"
#include "base/FileError.h"
#include "base/InPlaceWrite.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

TEST(WriteInPlaceTest, WritesEveryPieceInItsPlaceOrNoneWhenOneDoesNotFit) {
  test::TempDir dir;
  const auto path = dir.Write("archive", Bytes(100, 0));
  const auto inode = fs::hard_link_count(path);
  const auto ones = Bytes(4, 1), twos = Bytes(5, 2), threes = Bytes(10, 3), nines = Bytes(4, 9);
  const auto seven = Bytes(1, 7), eights = Bytes(2, 8);
  // Deliberately not in order of offset; the piece at 90 ends exactly at byte 100, which still
  // fits.
  const std::vector<PlacedBytes> pieces = {{90, threes}, {0, ones}, {50, twos}};
  WriteInPlace(path, pieces);
  auto expected = Bytes(100, 0);
  std::fill_n(expected.begin(), 4, 1);
  std::fill_n(expected.begin() + 50, 5, 2);
  std::fill_n(expected.begin() + 90, 10, 3);
  EXPECT_EQ(dir.Read("archive"), expected);
  EXPECT_EQ(fs::hard_link_count(path), inode);
  // The first piece fits, but 98 + 4 = 102 passes the end, so byte 0 must stay 1.
  const std::vector<PlacedBytes> tooLong = {{0, nines}, {98, nines}};
  EXPECT_THROW(WriteInPlace(path, tooLong), FileError);
  EXPECT_EQ(dir.Read("archive"), expected) << "a piece past the end is refused before the first is written";
  // Starting at the old end, two bytes grow the file to 102.
  const std::vector<PlacedBytes> growing = {{0, seven}, {100, eights}};
  WriteInPlace(path, growing, /*allowGrowth=*/true);
  expected[0] = 7;
  expected.insert(expected.end(), {8, 8});
  EXPECT_EQ(dir.Read("archive"), expected);
}

}  // namespace
}  // namespace vh
