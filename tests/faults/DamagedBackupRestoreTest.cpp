// vh restore with a backup that was cut short (a full disk, a crash while it was
// copied elsewhere): the backup is named and no data file is written, since vh
// cannot ask whether to restore the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/PathText.h"
#include "faults/VhHome.h"
#include "game/SampleGame.h"

namespace vh {
namespace {

TEST(DamagedBackupRestoreTest, ACutBackupIsNamedAndNothingIsRestored) {
  const test::VhHome home;
  WriteSampleGame(home.game);
  ASSERT_EQ(home.Vh({"init", "--game", PathToUtf8(home.game)}).status, 0);
  test::GiveSlotOneARaceOfItsOwn(home);
  const auto exported = home.Vh({"export"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const auto afterExport = home.DataFiles();

  const auto backup = home.game / "races.bak";
  auto bytes = test::ReadAll(backup);
  ASSERT_FALSE(bytes.empty());
  bytes.resize(bytes.size() / 3);
  test::WriteAll(backup, bytes);

  const auto restore = home.Vh({"restore"});
  EXPECT_NE(restore.status, 0);
  EXPECT_NE(restore.err.find(Quoted(backup)), std::string::npos) << restore.err;
  EXPECT_EQ(home.DataFiles(), afterExport);
  EXPECT_EQ(test::ReadAll(backup), bytes);
}

}  // namespace
}  // namespace vh
