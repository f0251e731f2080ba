/*
 * Runs SteamLibraryFolders over texts of Steam's library list in two layouts and compares the
 * folders it returns, in order, with those expected.
 */
#include "game/InstallSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

struct VdfCase {
  const char* name;
  std::string vdf;
  std::vector<std::string> folders;
};

TEST(SteamLibraryFoldersTest, ListsEveryLibraryOfEitherLayout) {
  // The literals double each backslash of the text once more: four in a row are two in the text
  // and one in the folder. The text that is cut short still yields its folder, although the
  // closing quote never comes.
  const VdfCase cases[] = {
      {"entries with a path",
       "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\n"
       "\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"410980\"\t\t\"123\"\n\t\t}\n\t}\n"
       "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\Игры\\\\SteamLibrary\"\n\t}\n}\n",
       {"C:\\Program Files (x86)\\Steam", "D:\\Игры\\SteamLibrary"}},
      {"the older layout: the folder as the value",
       "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n\t\"1\"\t\t\"E:\\\\Steam Games\"\n}\n",
       {"E:\\Steam Games"}},
      {"no libraries", "\"libraryfolders\"\n{\n}\n", {}},
      {"cut short", "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\St", {"C:\\St"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SteamLibraryFolders(c.vdf), c.folders) << c.name;
  }
}

}  // namespace
}  // namespace vh
