#include <gtest/gtest.h>

#include "base/UserPaths.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A copy of the program with "portable.txt" beside it keeps its settings and data
// beside it; any other works in the user's folders.
TEST(UserFoldersTest, APortableCopyKeepsEverythingBesideTheProgram) {
  test::TempDir program;
  const auto usual = UserFoldersFor(program.path());
  EXPECT_EQ(usual.settingsFile, DefaultSettingsPath());
  EXPECT_EQ(usual.dataDir, DefaultDataDir());

  program.Write("portable.txt", {});
  const auto portable = UserFoldersFor(program.path());
  EXPECT_EQ(portable.dataDir, program / "varnex-holl");
  EXPECT_EQ(portable.settingsFile, program / "varnex-holl" / "MOO2VxHl.ini");
}

TEST(UserFoldersTest, OnlyAnOrdinaryFileMakesTheCopyPortable) {
  test::TempDir program;
  fs::create_directory(program / "portable.txt");
  EXPECT_EQ(UserFoldersFor(program.path()).dataDir, DefaultDataDir()) << "a folder of that name";
  EXPECT_EQ(UserFoldersFor({}).dataDir, DefaultDataDir()) << "a program that cannot tell its folder";
}

}  // namespace
}  // namespace vh
