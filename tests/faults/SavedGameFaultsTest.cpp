// "&Apply..." on a file that cannot take the update: too short, empty, not a saved
// game at all (a race file, one of the game's archives), read-only, a directory, missing. Each gives the "Apply"
// warning and leaves the file exactly as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "faults/ChildProcess.h"
#include "faults/SlotRaces.h"
#include "game/SampleGame.h"
#include "game/SavedGame.h"
#include "race/RaceFile.h"
#include "support/RaceFixtures.h"
#include "support/TempDir.h"
#include "techtree/DefaultTechTree.h"

namespace vh {
namespace {

using test::RecordedMessage;

enum class Damage { None, Half, UpToLastPlayerName, Empty, RaceFile, Archive, ReadOnly, Directory, Missing };

struct Case {
  const char* name;
  Damage damage;
};

class SavedGameFaultsTest : public ::testing::TestWithParam<Case> {
 protected:
  test::TempDir dir;

  // Makes SAVE1.GAM damaged so; returns its bytes, none for a directory or a missing file.
  Bytes MakeDamaged(Damage damage) {
    const test::TempDir sample;
    WriteSampleGame(sample.path());
    auto game = sample.Read("SAVE1.GAM");
    switch (damage) {
      case Damage::None:
        break;
      case Damage::Half:
        game.resize(game.size() / 2);
        break;
      // The names of the first players are there; a later player's technologies are not.
      case Damage::UpToLastPlayerName:
        game.resize(kPlayerRecordsOffset + 3 * kPlayerRecordSize + player_offset::RaceName + kRaceNameWidth);
        break;
      case Damage::Empty:
        game.clear();
        break;
      case Damage::RaceFile:
        game = EncodeRace(test::MakeRace());
        break;
      // Long enough, but one of the game's archives: never written as if it were a saved game.
      case Damage::Archive:
        game = sample.Read("RACESEL.LBX");
        break;
      case Damage::ReadOnly:
        break;
      case Damage::Directory:
        std::filesystem::create_directory(dir / "SAVE1.GAM");
        return {};
      case Damage::Missing:
        return {};
    }
    dir.Write("SAVE1.GAM", game);
    if (damage == Damage::ReadOnly) std::filesystem::permissions(dir / "SAVE1.GAM", std::filesystem::perms::owner_read);
    return game;
  }
};

TEST_P(SavedGameFaultsTest, ApplyWarnsAndLeavesTheFileAsItWas) {
  const auto damage = GetParam().damage;
  const auto before = MakeDamaged(damage);
  const auto path = (dir / "SAVE1.GAM").string();
  // As an ordinary user, for whom a read-only file is read-only.
  const auto outcome = test::RunWithFaults({.unprivileged = true}, dir.path(), [&](test::ScriptedUserInterface& ui) {
    ApplyToSavedGame({ui, dir.path(), dir.path()}, path, test::SampleSlotRaces(), MakeDefaultTechTree(), 1);
    return 0;
  });
  ASSERT_EQ(outcome.status, 0);
  if (damage == Damage::None) {
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].icon, MessageIcon::Information);
    EXPECT_NE(dir.Read("SAVE1.GAM"), before);
    return;
  }
  // A file that cannot be a saved game is refused with the reason.
  const bool notASavedGame = damage == Damage::Half || damage == Damage::UpToLastPlayerName ||
                             damage == Damage::Empty || damage == Damage::RaceFile || damage == Damage::Archive;
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(outcome.messages[0].title, "Apply");
  const auto failure = "Error modifying saved game: '" + path + "'";
  EXPECT_EQ(outcome.messages[0].text.substr(0, failure.size() + 2), failure + ": ") << "followed by the cause";
  if (notASavedGame) {
    EXPECT_EQ(outcome.messages[0].text.substr(0, failure.size() + 8), failure + ": it is ");
  }
  if (damage == Damage::Directory) {
    EXPECT_TRUE(std::filesystem::is_directory(dir / "SAVE1.GAM"));
  } else if (damage == Damage::Missing) {
    EXPECT_FALSE(std::filesystem::exists(dir / "SAVE1.GAM"));
  } else {
    EXPECT_EQ(dir.Read("SAVE1.GAM"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, SavedGameFaultsTest,
                         ::testing::Values(Case{"Sound", Damage::None}, Case{"HalfOfIt", Damage::Half},
                                           Case{"CutInThePlayers", Damage::UpToLastPlayerName},
                                           Case{"Empty", Damage::Empty}, Case{"ARaceFile", Damage::RaceFile},
                                           Case{"AnArchive", Damage::Archive}, Case{"ReadOnly", Damage::ReadOnly},
                                           Case{"ADirectory", Damage::Directory}, Case{"Missing", Damage::Missing}),
                         [](const auto& info) { return std::string(info.param.name); });

// What cannot be written is named with the cause it was given.
TEST(SavedGameFaultCausesTest, TheWarningKeepsTheCause) {
  const test::TempDir dir;
  std::filesystem::create_directory(dir / "folder.gam");
  ASSERT_EQ(mkfifo((dir / "fifo.gam").c_str(), 0600), 0);
  {
    const test::TempDir sample;
    WriteSampleGame(sample.path());
    dir.Write("readonly.gam", sample.Read("SAVE1.GAM"));
  }
  std::filesystem::permissions(dir / "readonly.gam", std::filesystem::perms::owner_read);
  const struct {
    std::filesystem::path file;
    std::string cause;
  } cases[] = {
      {dir / "folder.gam", "is a directory"},
      {dir / "fifo.gam", "is not an ordinary file"},
      {"/dev/null", "is not an ordinary file"},
      {dir / "readonly.gam", "cannot be opened for writing: Permission denied"},
      {dir / "missing.gam", "does not exist"},
  };
  for (const auto& c : cases) {
    const auto path = c.file.string();
    SCOPED_TRACE(path);
    const auto outcome = test::RunWithFaults({.unprivileged = true}, dir.path(), [&](test::ScriptedUserInterface& ui) {
      ApplyToSavedGame({ui, dir.path(), dir.path()}, path, test::SampleSlotRaces(), MakeDefaultTechTree(), 1);
      return 0;
    });
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].text, "Error modifying saved game: '" + path + "': " + c.cause);
  }
}

}  // namespace
}  // namespace vh
