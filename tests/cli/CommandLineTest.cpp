/*
 * Runs vh with whole command lines and checks its exit status and what it writes to stdout and
 * stderr. Version and help requests end with 0 and answer on stdout, while command lines it cannot
 * accept end with 2 and an explanation on stderr. The runs get a temporary folder as their home.
 * EditDistance, the measure of how far apart two words are, is also tested directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ProgramInfo.h"
#include "cli/UnknownCommand.h"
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

// One mistyped command line and the complaint expected for it. The name becomes part of the test's
// name, so it must be unique and hold no spaces or punctuation.
struct Mistyped {
  const char* name;  // of the case
  std::vector<std::string> args;
  std::string said;  // what the first line of stderr begins with
};

class MistypedCommandTest : public testing::TestWithParam<Mistyped> {};

TEST_P(MistypedCommandTest, NamesTheWordAndTheNearestCommand) {
  test::TempDir home;
  const auto result = test::RunVh(GetParam().args, home.path());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // Compares the beginning of the first line, so a case may give just the start of a long message,
  // as NothingClose does with its list of commands.
  EXPECT_TRUE(result.err.substr(0, result.err.find('\n')).starts_with(GetParam().said)) << result.err;
}

// The word named must be the command itself: "somewhere" is the value of --data and is passed
// over, and a wrong word after lbx is reported under "vh lbx" with a suggestion from that
// command's own list.
INSTANTIATE_TEST_SUITE_P(
    Cases, MistypedCommandTest,
    testing::Values(Mistyped{"SwappedLetters", {"exprot"}, "vh: unknown command 'exprot'; did you mean 'export'?"},
                    Mistyped{"AfterAnOptionAndItsValue",
                             {"--data", "somewhere", "slto", "1", "x.rac"},
                             "vh: unknown command 'slto'; did you mean 'slot'?"},
                    Mistyped{"OfACommandsCommand",
                             {"lbx", "lsit", "a.lbx"},
                             "vh lbx: unknown command 'lsit'; did you mean 'list'?"},
                    Mistyped{"NothingClose",
                             {"frobnicate"},
                             "vh: unknown command 'frobnicate'; the commands are describe, tree, lbx, picture, "}),
    [](const auto& info) { return std::string(info.param.name); });

// "exprot" becomes "export" by swapping r and o, which costs 1; counted as two replaced letters it
// would cost 2. From an empty word the distance is the other's length, 3 for "map".
TEST(CommandLineTest, EditDistanceCountsASwapOfNeighboursAsOne) {
  EXPECT_EQ(cli::EditDistance("exprot", "export"), 1u);
  EXPECT_EQ(cli::EditDistance("", "map"), 3u);
  EXPECT_EQ(cli::EditDistance("slots", "slot"), 1u);
  EXPECT_EQ(cli::EditDistance("tree", "tree"), 0u);
}

TEST(CommandLineTest, HelpExitsWithZero) {
  test::TempDir home;
  const auto result = test::RunVh({"lbx", "extract", "--help"}, home.path());
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("Usage: vh lbx extract"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace vh
