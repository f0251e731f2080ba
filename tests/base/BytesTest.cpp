/*
 * Checks that AsBytes views the text's own memory and AsText restores it.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Bytes.h"

namespace vh {
namespace {

TEST(TextBytesTest, TheViewsShareTheTextsMemory) {
  const std::string text = "Zo\xc3\xab";
  const auto bytes = AsBytes(text);
  // Four bytes, not three characters: the last letter takes two.
  ASSERT_EQ(bytes.size(), 4u);
  EXPECT_EQ(bytes[2], 0xc3);
  EXPECT_EQ(static_cast<const void*>(bytes.data()), static_cast<const void*>(text.data()));
  EXPECT_EQ(AsText(bytes), text);
}

}  // namespace
}  // namespace vh
