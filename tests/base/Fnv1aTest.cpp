#include <gtest/gtest.h>

#include <cstdint>

#include "base/Bytes.h"
#include "base/Fnv1a.h"

namespace vh {
namespace {

// The published 64-bit FNV-1a values: the records keep these checksums across
// versions, so they must never change.
TEST(Fnv1aTest, GivesThePublishedValues) {
  EXPECT_EQ(Fnv1a({}), 0xcbf29ce484222325u);
  EXPECT_EQ(Fnv1a(AsBytes("a")), 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(Fnv1a(AsBytes("foobar")), 0x85944171f73967e8u);
}

TEST(Fnv1aTest, TakesEveryByteAsUnsigned) {
  const Bytes high = {0xE9, 0x80};
  EXPECT_EQ(Fnv1a(high), Fnv1a(AsBytes("\xE9\x80")));
}

}  // namespace
}  // namespace vh
