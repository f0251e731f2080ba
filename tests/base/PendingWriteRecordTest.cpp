// What a pending copy records of the file before its write, and the rule that
// tells an unfinished write from a file written since by someone else.
#include <gtest/gtest.h>

#include <string>

#include "base/PendingWriteRecord.h"

namespace vh {
namespace {

// Since i * 7 alone repeats every 256 bytes, i / 253 is added to make the blocks differ: with seed
// 1, byte 0 is 1 and byte 256 is 2. Two patterns with different small seeds differ at every
// offset, so a mix of them can be told apart byte by byte.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 253);
  return bytes;
}

// Of the old content only a fingerprint and the size go in, so TargetState has to decide without
// the old bytes.
PendingWrite Write(const Bytes& old, const Bytes& content) {
  return {"/game/SAVE1.GAM", FingerprintOldContent(old, content.size()), old.size(), content};
}

// bytes with [start, end) taken from other.
Bytes Mixed(Bytes bytes, const Bytes& other, std::size_t start, std::size_t end) {
  // Both must hold at least end bytes, as std::copy checks no bounds.
  std::copy(other.begin() + static_cast<std::ptrdiff_t>(start), other.begin() + static_cast<std::ptrdiff_t>(end),
            bytes.begin() + static_cast<std::ptrdiff_t>(start));
  return bytes;
}

Bytes Resized(Bytes bytes, std::size_t size) {
  // Added bytes are zero, like space a file has taken but not yet written; a smaller size cuts the
  // end off.
  bytes.resize(size, 0);
  return bytes;
}

TEST(PendingWriteRecordTest, TellsAnUnfinishedWriteFromAFileWrittenSince) {
  const auto old = Pattern(3000, 1);
  const auto grown = Pattern(5000, 2);
  const auto shrunk = Pattern(1000, 3);
  const auto newer = Pattern(3000, 4);
  // The unit is a block of 512 bytes: with 0 to 512 or 512 to 1024 written, the file still counts
  // as unfinished, but 0 to 256 leaves a block neither old nor new, so it is Changed. When growing
  // from 3000 to 5000 bytes, 4000 can be a write under way, while 2999 and 5001 cannot.
  struct Case {
    const char* name;
    Bytes oldContent, newContent, now;
    PendingTargetState state;
  } cases[] = {
      {"the old content", old, grown, old, PendingTargetState::Unfinished},
      {"the new content", old, grown, grown, PendingTargetState::Written},
      {"space taken, nothing written", old, grown, Resized(old, 5000), PendingTargetState::Unfinished},
      {"space half taken", old, grown, Resized(old, 4000), PendingTargetState::Unfinished},
      {"first blocks written", old, grown, Mixed(Resized(old, 5000), grown, 0, 1536), PendingTargetState::Unfinished},
      {"blocks written out of order", old, grown, Mixed(Resized(old, 5000), grown, 512, 1024),
       PendingTargetState::Unfinished},
      {"written up to the old end", old, grown, Mixed(Resized(old, 5000), grown, 0, 3000),
       PendingTargetState::Unfinished},
      {"shrinking, written but not cut", old, shrunk, Mixed(old, shrunk, 0, 1000), PendingTargetState::Unfinished},
      {"shrinking, half written", old, shrunk, Mixed(old, shrunk, 0, 512), PendingTargetState::Unfinished},
      {"another save of the same size", old, grown, newer, PendingTargetState::Changed},
      {"one old byte changed", old, grown, Mixed(old, newer, 2000, 2001), PendingTargetState::Changed},
      {"half a block written", old, grown, Mixed(old, grown, 0, 256), PendingTargetState::Changed},
      {"a byte beyond the old end neither zero nor new", old, grown,
       Mixed(Resized(old, 5000), Pattern(5000, 9), 4000, 4001), PendingTargetState::Changed},
      {"shorter than the old content", old, grown, Resized(old, 2999), PendingTargetState::Changed},
      {"longer than both", old, grown, Resized(grown, 5001), PendingTargetState::Changed},
      {"shrinking, the part beyond the new end changed", old, shrunk, Mixed(old, newer, 2500, 2501),
       PendingTargetState::Changed},
      {"emptied", old, grown, Bytes(), PendingTargetState::Changed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto write = Write(c.oldContent, c.newContent);
    EXPECT_EQ(TargetState(write, c.now), c.state);
    const auto decoded = DecodePendingWrite(EncodePendingWrite(write));
    // Stops the test here on failure, because the next line dereferences decoded.
    ASSERT_TRUE(decoded);
    EXPECT_EQ(TargetState(*decoded, c.now), c.state) << "the same after a round trip through the copy";
  }
}

// A copy of the first form records nothing of the old file: only a file that
// holds the new content already counts as done.
TEST(PendingWriteRecordTest, ACopyOfTheFirstFormIsReadAndNeverOverwritesAFile) {
  const std::string path = "/game/SAVE1.GAM";
  const Bytes content{1, 2, 3};
  // The first form built by hand: an eight-byte mark, the path's length in four bytes with the
  // lowest first (15, 0, 0, 0), the path, then the content's length and bytes in the same way. The
  // cast keeps just one byte, so the path must stay under 256 bytes.
  Bytes copy{'V', 'H', 'p', 'e', 'n', 'd', '1', '\n', static_cast<std::uint8_t>(path.size()), 0, 0, 0};
  copy.insert(copy.end(), path.begin(), path.end());
  copy.insert(copy.end(), {3, 0, 0, 0, 1, 2, 3});
  const auto write = DecodePendingWrite(copy);
  ASSERT_TRUE(write);
  EXPECT_EQ(write->target, path);
  EXPECT_EQ(write->content, content);
  EXPECT_FALSE(write->old);
  EXPECT_EQ(TargetState(*write, content), PendingTargetState::Written);
  EXPECT_EQ(TargetState(*write, Bytes{1, 2, 0}), PendingTargetState::Changed);
}

TEST(PendingWriteRecordTest, ACopyCutAnywhereIsNoCopy) {
  const auto bytes = EncodePendingWrite(Write(Pattern(1500, 1), Pattern(700, 2)));
  // The cuts fall at 0, 37, 74 and so on, always short of the full size, which is checked to
  // decode after the loop.
  for (std::size_t size = 0; size < bytes.size(); size += 37) {
    EXPECT_FALSE(DecodePendingWrite(ByteView(bytes).first(size))) << size;
  }
  EXPECT_TRUE(DecodePendingWrite(bytes));
}

}  // namespace
}  // namespace vh
