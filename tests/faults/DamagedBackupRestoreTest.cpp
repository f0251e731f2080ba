// vh restore with a backup that was cut short (a full disk, a crash while it was
// copied elsewhere): the backup is named and no data file is written, since vh
// cannot ask whether to restore the others, unless --yes answers for it. And
// with a game file damaged, when the restore is wanted most: each backup is
// judged on its own, and the game comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/PathText.h"
#include "faults/VhHome.h"
#include "game/SampleGame.h"

namespace vh {
namespace {

// The sample game set up and exported with slot 1's race its own; the seven data
// files as the sample game held them before.
test::GameFiles InstallAndExport(const test::VhHome& home) {
  WriteSampleGame(home.game);
  auto originals = home.DataFiles();
  EXPECT_EQ(home.Vh({"init", "--game", PathToUtf8(home.game)}).status, 0);
  test::GiveSlotOneARaceOfItsOwn(home);
  const auto exported = home.Vh({"export"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  return originals;
}

TEST(DamagedBackupRestoreTest, ACutBackupIsNamedAndNothingIsRestored) {
  const test::VhHome home;
  InstallAndExport(home);
  ASSERT_FALSE(testing::Test::HasFailure());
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

TEST(DamagedBackupRestoreTest, YesRestoresTheOthers) {
  const test::VhHome home;
  const auto originals = InstallAndExport(home);
  ASSERT_FALSE(testing::Test::HasFailure());
  const auto exportedRaces = test::ReadAll(home.game / "RACES.LBX");
  const auto backup = home.game / "races.bak";
  auto bytes = test::ReadAll(backup);
  bytes.resize(bytes.size() / 3);
  test::WriteAll(backup, bytes);

  const auto restore = home.Vh({"restore", "--yes"});
  EXPECT_EQ(restore.status, 1) << "one file is not restored";
  EXPECT_NE(restore.err.find(Quoted(backup)), std::string::npos) << restore.err;
  auto expected = originals;
  expected["RACES.LBX"] = exportedRaces;
  EXPECT_EQ(home.DataFiles(), expected);
}

struct Damage {
  const char* name;
  void (*damage)(const test::VhHome& home, const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"its first 512 bytes zeroed",
     [](const test::VhHome&, const std::filesystem::path& file) {
       auto bytes = test::ReadAll(file);
       std::fill_n(bytes.begin(), 512, std::uint8_t{0});
       test::WriteAll(file, bytes);
     }},
    {"emptied", [](const test::VhHome&, const std::filesystem::path& file) { test::WriteAll(file, {}); }},
    {"another archive copied over it",
     [](const test::VhHome& home, const std::filesystem::path& file) {
       test::WriteAll(file, test::ReadAll(home.game / "RACESEL.LBX"));
     }},
};

TEST(DamagedBackupRestoreTest, ADamagedGameFileIsRestoredFromItsBackup) {
  for (const auto& c : kDamages) {
    SCOPED_TRACE(c.name);
    const test::VhHome home;
    const auto originals = InstallAndExport(home);
    ASSERT_FALSE(testing::Test::HasFailure());
    c.damage(home, home.game / "RACES.LBX");

    const auto restore = home.Vh({"restore"});
    EXPECT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(home.DataFiles(), originals);
  }
}

}  // namespace
}  // namespace vh
