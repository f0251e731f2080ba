#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ProgramInfo.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh {
namespace {

TEST(CommandLineTest, VersionIsTheProgramsVersion) {
  test::TempDir home;
  const auto result = test::RunVh({"--version"}, home.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, std::string("vh ") + kProgramVersion + "\n");
}

TEST(CommandLineTest, WrongCommandLinesExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},                                       // no command
      {"bogus"},                                // an unknown command
      {"describe"},                             // a missing argument
      {"slot", "14", "x.rac"},                  // a slot out of range
      {"slots", "--bogus"},                     // an unknown option
      {"picture", "import", "a.png", "b.bmp"},  // neither --small nor --large
  };
  test::TempDir home;
  for (const auto& args : cases) {
    const auto result = test::RunVh(args, home.path());
    EXPECT_EQ(result.status, 2) << testing::PrintToString(args);
    EXPECT_FALSE(result.err.empty()) << testing::PrintToString(args);
  }
}

TEST(CommandLineTest, HelpExitsWithZero) {
  test::TempDir home;
  const auto result = test::RunVh({"lbx", "extract", "--help"}, home.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("Usage: vh lbx extract"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace vh
