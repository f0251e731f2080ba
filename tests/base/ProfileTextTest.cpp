#include <gtest/gtest.h>

#include "base/ProfileText.h"

namespace vh {
namespace {

// Found by fuzzing: the last line "GameDir=\r" kept its CR in the value, and a key
// added after it then joined the CR to a new LF, changing GameDir's value.
TEST(ProfileTextTest, LoneCarriageReturnEndsALine) {
  ProfileText text("[main\nGameDir=\r");
  EXPECT_EQ(text.Find("Main", "GameDir"), "");
  text.Set("Main", "Installed", "1");
  EXPECT_EQ(text.Text(), "[main\nGameDir=\rInstalled=1\n");
  const ProfileText again(text.Text());
  EXPECT_EQ(again.Find("Main", "GameDir"), "");
  EXPECT_EQ(again.Find("Main", "Installed"), "1");
}

TEST(ProfileTextTest, EveryLineEndingIsKept) {
  const std::string bytes = "[Main]\r\nA=1\nB=2\rC=3";
  ProfileText text(bytes);
  EXPECT_EQ(text.Text(), bytes);
  EXPECT_EQ(text.Find("Main", "B"), "2");
  EXPECT_EQ(text.Find("Main", "C"), "3");
  text.Set("Main", "B", "x");
  EXPECT_EQ(text.Text(), "[Main]\r\nA=1\nB=x\rC=3");
}

}  // namespace
}  // namespace vh
