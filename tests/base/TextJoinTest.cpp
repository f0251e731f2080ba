/*
 * Checks Join with no parts, one and several, and with empty ones among them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextJoin.h"

namespace vh {
namespace {

TEST(JoinTest, PutsTheSeparatorBetweenEachTwoParts) {
  EXPECT_EQ(Join({}, ", "), "");
  EXPECT_EQ(Join({"ESTRINGS.LBX"}, ", "), "ESTRINGS.LBX");
  EXPECT_EQ(Join({"ESTRINGS.LBX", "RACESTUF.LBX", "BUILDDAT.LBX"}, ", "), "ESTRINGS.LBX, RACESTUF.LBX, BUILDDAT.LBX");
  EXPECT_EQ(Join({"a", "b"}, "\n    "), "a\n    b");
}

// The empty part after "a" does count: it leaves two separators side by side.
TEST(JoinTest, LeadingEmptyPartsAddNoSeparator) { EXPECT_EQ(Join({"", "", "a", "", "b"}, "; "), "a; ; b"); }

}  // namespace
}  // namespace vh
