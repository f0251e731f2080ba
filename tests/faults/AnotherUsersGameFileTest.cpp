// "E&xport Races!" of the desktop application on a game whose data file is
// read-only and another user's: the file is named with the reason, and no game
// file changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/PathText.h"
#include "faults/ChildProcess.h"
#include "game/GameDirectory.h"
#include "game/RaceExport.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

TEST(AnotherUsersGameFileTest, TheExportNamesTheFileAndChangesNothing) {
  if (!test::RunningAsRoot()) GTEST_SKIP() << "there is no other user to give the file to";
  test::SampleInstall install;
  install.session.races[0].Picks[0] ^= 1;  // an export would change the picks
  const auto file = install.game / "RACESTUF.LBX";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto outcome = test::RunWithFaults(
      {.unprivileged = true, .othersFiles = {file}}, install.temp.path(), [&](test::ScriptedUserInterface& ui) {
        Session& session = install.session;
        const Workspace ws{ui, session.ws.dataDir, session.ws.workingDir};
        ShowExportOutcome(ui, ExportRaceTable(ws, session.gameDir, session.races, session.palettes));
        return 0;
      });
  ASSERT_EQ(outcome.status, 0);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].title, "ExportRace");
  EXPECT_EQ(outcome.messages[0].text,
            "Nothing was exported: " + Quoted(file) + ": cannot be written: Permission denied");
  EXPECT_TRUE(install.ChangedDataFiles().empty());
}

// The start-up names a data file it cannot make writable and goes on: the
// player can still design races or choose another directory.
TEST(AnotherUsersGameFileTest, TheStartUpNamesTheFileAndGoesOn) {
  if (!test::RunningAsRoot()) GTEST_SKIP() << "there is no other user to give the file to";
  test::SampleInstall install;
  const auto file = install.game / "RACESTUF.LBX";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto outcome = test::RunWithFaults(
      {.unprivileged = true, .othersFiles = {file}}, install.temp.path(), [&](test::ScriptedUserInterface& ui) {
        const Workspace& ws = install.session.ws;
        auto gameDir = install.session.gameDir;
        return FindGameFilesOrAsk(Workspace{ui, ws.dataDir, ws.workingDir}, gameDir) ? 0 : 1;
      });
  ASSERT_EQ(outcome.status, 0);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].title, "Game Files");
  EXPECT_NE(outcome.messages[0].text.find(Quoted(file) + ": cannot be written"), std::string::npos)
      << outcome.messages[0].text;
  EXPECT_TRUE(install.ChangedDataFiles().empty());
}

}  // namespace
}  // namespace vh
