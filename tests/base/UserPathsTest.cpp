/*
 * Checks where the settings file and data folder are placed, and that these tests work in a
 * sandbox home. UserFoldersFor is given a program folder, and its answer is compared with
 * DefaultSettingsPath and DefaultDataDir or with paths beside the program. Elsewhere than on
 * Windows, further tests compare the environment and those default paths with SandboxHomePath.
 */
#include "base/UserPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/SandboxHome.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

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

  // The same folder is asked about before and after this write, so the second answer must follow
  // the file that has just appeared.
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

#ifndef _WIN32
// Compares the path text alone, without the disk: from /tmp, /tmp/a gives "a" and is inside, while
// /home gives "../home" and is not. The folder itself gives "." and counts as inside.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

TEST(UserPathsTest, TheTestsRunInAFreshTemporaryHome) {
  const auto& home = test::SandboxHomePath();
  ASSERT_FALSE(home.empty());
  EXPECT_TRUE(Inside(home, std::filesystem::temp_directory_path())) << home;
  EXPECT_EQ(std::filesystem::path(std::getenv("HOME")), home);
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    const char* value = std::getenv(name);
    // Stops the test here, as a path cannot be built from a null pointer.
    ASSERT_NE(value, nullptr) << name;
    EXPECT_TRUE(Inside(value, home)) << name << "=" << value;
  }
}

// getpwuid takes the home from the user database, which a changed HOME does not affect.
TEST(UserPathsTest, TheTestsHomeIsNotTheUsers) {
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  EXPECT_NE(std::filesystem::path(user->pw_dir), test::SandboxHomePath());
}

TEST(UserPathsTest, SettingsAndDataLieInTheTestsHome) {
  EXPECT_TRUE(Inside(DefaultSettingsPath(), test::SandboxHomePath())) << DefaultSettingsPath();
  EXPECT_TRUE(Inside(DefaultDataDir(), test::SandboxHomePath())) << DefaultDataDir();
}
#endif

}  // namespace
}  // namespace vh
