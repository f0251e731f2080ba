/*
 * Checks that a path comes out in the platform's own spelling by each route: NativePathText, a
 * round trip through PathFromUtf8 and PathToUtf8, and Quoted, which adds single quotes to text or
 * a path. Every case runs through all of them against the one result Expected picks for the
 * platform.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/PathText.h"

namespace vh {
namespace {

// Paths are stored, printed and shown as the platform writes them: with
// backslashes on Windows, whichever separators they came with.
struct NativePathCase {
  const char* name;
  const char* text;
  const char* onWindows;
};

class NativePathTextTest : public ::testing::TestWithParam<NativePathCase> {};

// Only Windows treats both slashes as separators; elsewhere a backslash belongs to the name, and
// the text must come back as it went in.
std::string Expected(const NativePathCase& c) {
#ifdef _WIN32
  return c.onWindows;
#else
  return c.text;
#endif
}

TEST_P(NativePathTextTest, SpellsThePathAsThePlatformWritesIt) {
  const auto& c = GetParam();
  EXPECT_EQ(NativePathText(c.text), Expected(c));
  EXPECT_EQ(PathToUtf8(PathFromUtf8(c.text)), Expected(c));
  EXPECT_EQ(Quoted(std::string(c.text)), "'" + Expected(c) + "'");
  EXPECT_EQ(Quoted(PathFromUtf8(c.text)), "'" + Expected(c) + "'");
}

// A hex escape takes in every hex digit after it, so a letter from a to f straight after \xab
// would change the byte; here a separator follows.
INSTANTIATE_TEST_SUITE_P(Paths, NativePathTextTest,
                         ::testing::Values(NativePathCase{"QtDialog", "C:/users/Zo\xc3\xab/Documents/Psilon.rac",
                                                          "C:\\users\\Zo\xc3\xab\\Documents\\Psilon.rac"},
                                           NativePathCase{"SteamRegistry",
                                                          "c:/program files (x86)/steam\\steamapps\\common",
                                                          "c:\\program files (x86)\\steam\\steamapps\\common"},
                                           NativePathCase{"Native", "C:\\GOG Games\\Master of Orion 2\\",
                                                          "C:\\GOG Games\\Master of Orion 2\\"},
                                           NativePathCase{"BareName", "Psilon.rac", "Psilon.rac"},
                                           NativePathCase{"Relative", "pictures/large.bmp", "pictures\\large.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
