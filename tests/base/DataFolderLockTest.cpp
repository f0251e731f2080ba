/*
 * Checks how DataFolderLock and GameDirectoryLock act when the lock is free, held by another run
 * or already held by this process. RecordedWait takes the place of the clock: its callbacks add up
 * the time they are told to pause without sleeping, so a ten-second wait is over at once.
 * test::OtherRun is the other holder for as long as the object lives. FileLock::TryTake serves as
 * a probe from the side: an empty answer means the lock is held.
 */
#include "base/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "base/Platform.h"
#include "base/UserPaths.h"
#include "support/FileSystemTraits.h"
#include "support/OtherRun.h"
#include "support/TempDir.h"

namespace vh {
namespace {

using std::chrono::milliseconds;

// A wait whose time passes only in its pauses: what it was told and how long it paused.
struct RecordedWait {
  std::vector<std::string> told;
  milliseconds paused{0};
  int pauses = 0;
  int waited = 0;
  // After this many pauses the pause answers false (the player stopped waiting).
  std::optional<int> cancelAfter;
  // Runs at each pause.
  std::function<void()> atPause;

  // The callbacks capture this, so the RecordedWait must outlive the LockWait made from it. The
  // last callback is expected once per wait, whether the wait ended in the lock, at the limit or
  // by a cancel.
  LockWait Wait(milliseconds limit) {
    return {limit, [this](const std::string& text) { told.push_back(text); },
            [this](milliseconds time) {
              paused += time;
              // Counted before atPause runs, so that callback sees the number of the pause it is
              // in: 3 during the third.
              ++pauses;
              if (atPause) atPause();
              // With cancelAfter = 1 the first pause already answers false, as 1 < 1 fails; unset,
              // every pause answers true.
              return !cancelAfter || pauses < *cancelAfter;
            },
            [this] { ++waited; }};
  }
};

TEST(DataFolderLockTest, AFreeFolderIsTakenWithoutAWord) {
  const test::TempDir dir;
  RecordedWait wait;
  // The folder "data" has not been made yet, so a missing folder must not stop the lock from being
  // taken.
  const DataFolderLock writing(dir / "data", wait.Wait(milliseconds{10000}));
  EXPECT_TRUE(wait.told.empty());
  EXPECT_EQ(wait.pauses, 0);
  EXPECT_EQ(wait.waited, 0);
  EXPECT_FALSE(FileLock::TryTake(dir / "data" / kLockFileName).has_value()) << "the lock is held";
}

TEST(DataFolderLockTest, AWaitSaysAtOnceWhatItWaitsForThenGivesUpAtItsLimit) {
  const test::TempDir dir;
  test::OtherRun other(dir.path());
  RecordedWait wait;
  // Runs inside every pause, so a notice that came late or was repeated at a later pause would
  // fail here.
  wait.atPause = [&] { EXPECT_EQ(wait.told.size(), 1u) << "told before the first pause, and once"; };
  try {
    const DataFolderLock writing(dir.path(), wait.Wait(milliseconds{10000}));
    ADD_FAILURE() << "the lock was taken while another run holds it";
  } catch (const BusyError& error) {
    EXPECT_EQ(std::string(error.what()), "Another Varnex Holl is at work in " + Quoted(dir.path()) +
                                             ".  Nothing was changed; try again when it has finished.");
  }
  ASSERT_EQ(wait.told.size(), 1u);
  EXPECT_EQ(wait.told[0], "Waiting for another Varnex Holl to finish its work in " + Quoted(dir.path()) + "...");
  // The pauses add up to exactly the limit, so the last one may not run past it, however long a
  // single pause is.
  EXPECT_EQ(wait.paused, milliseconds{10000});
  EXPECT_EQ(wait.waited, 1);
}

TEST(DataFolderLockTest, TheLockIsTakenAsSoonAsTheOtherRunLetsGo) {
  const test::TempDir dir;
  // Optional, so that the callback can destroy it and free the lock while the constructor below is
  // still waiting.
  std::optional<test::OtherRun> other(std::in_place, dir.path());
  RecordedWait wait;
  wait.atPause = [&] {
    if (wait.pauses == 3) other.reset();
  };
  const DataFolderLock writing(dir.path(), wait.Wait(milliseconds{10000}));
  // The lock came free during the third pause and no fourth followed, so it is tried again after
  // each pause.
  EXPECT_EQ(wait.pauses, 3);
  EXPECT_EQ(wait.told.size(), 1u);
  EXPECT_EQ(wait.waited, 1);
}

TEST(DataFolderLockTest, APlayerWhoStopsWaitingGetsTheRefusalAtOnce) {
  const test::TempDir dir;
  test::OtherRun other(dir.path());
  RecordedWait wait;
  wait.cancelAfter = 1;
  // One pause out of a ten-second limit: the false answer ends the wait with the same BusyError as
  // running out of time.
  EXPECT_THROW(DataFolderLock(dir.path(), wait.Wait(milliseconds{10000})), BusyError);
  EXPECT_EQ(wait.pauses, 1);
  EXPECT_EQ(wait.waited, 1);
}

TEST(DataFolderLockTest, NoWaitRefusesAtOnceWithoutSayingItWaits) {
  const test::TempDir dir;
  test::OtherRun other(dir.path());
  RecordedWait wait;
  EXPECT_THROW(DataFolderLock(dir.path(), wait.Wait(milliseconds{0})), BusyError);
  EXPECT_TRUE(wait.told.empty());
  EXPECT_EQ(wait.pauses, 0);
  EXPECT_EQ(wait.waited, 0);
}

TEST(DataFolderLockTest, TheProgramWaitsTenSecondsUnlessToldOtherwise) {
  EXPECT_EQ(LockWait{}.limit, milliseconds{10000});
}

TEST(DataFolderLockTest, ALockThisProcessHoldsIsTakenAgainAndLetGoWithTheLast) {
  const test::TempDir dir;
  {
    const DataFolderLock outer(dir.path());
    {
      RecordedWait wait;
      // With a zero limit this would throw if the folder counted as busy, so success shows that
      // the process recognises its own lock.
      const DataFolderLock inner(dir.path(), wait.Wait(milliseconds{0}));
      EXPECT_TRUE(wait.told.empty());
    }
    // FileLock itself does not nest as DataFolderLock does, so the probe is refused even within
    // the holding process.
    EXPECT_FALSE(FileLock::TryTake(dir / kLockFileName).has_value()) << "still held by the outer";
  }
  EXPECT_TRUE(FileLock::TryTake(dir / kLockFileName).has_value());
}

// A game directory has one lock, whichever way its path is written, kept in the user's cache folder: a game
// directory the user may not write is locked too.
TEST(GameDirectoryLockTest, EverySpellingOfTheDirectoryTakesItsOneLockInTheCacheFolder) {
  const test::TempDir dir;
  const auto game = dir / "MPS" / "ORION2";
  std::filesystem::create_directories(game / "SAVES");
  const auto lock = GameDirectoryLockFile(game);
  EXPECT_EQ(lock.parent_path(), GameLockFolder());
  EXPECT_EQ(GameLockFolder(), UserCacheBase() / "varnex-holl" / "game-locks");
  // In turn: a trailing separator, a way down and back up through "..", and a "." in the middle.
  const std::vector<std::filesystem::path> spellings = {game / "", game / "SAVES" / "..", dir / "MPS" / "." / "ORION2"};
  for (const auto& spelling : spellings) EXPECT_EQ(GameDirectoryLockFile(spelling), lock) << spelling;
  std::error_code ec;
  // The system may refuse to make a link; the error code keeps that from throwing, and the link
  // check is then left out.
  std::filesystem::create_directory_symlink(game, dir / "link", ec);
  if (!ec) {
    EXPECT_EQ(GameDirectoryLockFile(dir / "link"), lock);
  }
  EXPECT_NE(GameDirectoryLockFile(dir / "MPS"), lock);
  // Where case does not count, mps/Orion2 is the directory made above and must share its lock.
  if (!test::NamesAreCaseSensitive()) {
    EXPECT_EQ(GameDirectoryLockFile(dir / "mps" / "Orion2"), lock);
  }

  std::filesystem::permissions(game, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  {
    const GameDirectoryLock writing(game);
    EXPECT_FALSE(FileLock::TryTake(lock).has_value()) << "the lock is held";
    EXPECT_FALSE(std::filesystem::exists(game / kLockFileName));
  }
  // Write access is given back because SAVES could not be deleted from the directory without it.
  std::filesystem::permissions(game, std::filesystem::perms::owner_all);
}

TEST(GameDirectoryLockTest, AnotherRunsGameIsWaitedForAndNamed) {
  const test::TempDir dir;
  const auto other = test::OtherRun::InGameDirectory(dir.path());
  RecordedWait wait;
  try {
    const GameDirectoryLock writing(dir.path(), wait.Wait(milliseconds{100}));
    ADD_FAILURE() << "the lock was taken while another run holds it";
  } catch (const BusyError& error) {
    EXPECT_EQ(std::string(error.what()), "Another Varnex Holl is at work in " + Quoted(dir.path()) +
                                             ".  Nothing was changed; try again when it has finished.");
  }
  // The notice names the game directory the caller passed, not the lock file in the cache folder.
  EXPECT_EQ(wait.told, std::vector<std::string>{LockWaitText(dir.path())});
}

// Another user's run shares no lock file with this one, only the game directory
// itself: it is waited for and refused, whichever path it took to the folder.
TEST(GameDirectoryLockTest, AnotherUsersRunIsWaitedForWhateverItsPath) {
  if (kOnWindows) GTEST_SKIP() << "Windows locks no folders; the lock in the user's cache folder stands alone there";
  const test::TempDir dir;
  const auto game = dir / "game";
  std::filesystem::create_directories(game / "SAVES");
  std::vector<std::filesystem::path> paths = {game, game / "SAVES" / ".."};
  std::error_code ec;
  std::filesystem::create_directory_symlink(game, dir / "link", ec);
  if (!ec) paths.push_back(dir / "link");
  for (const auto& path : paths) {
    // A new holder for each spelling, let go at the end of the pass, so the lock taken after the
    // loop finds the directory free.
    const auto other = test::OtherRun::AnotherUserInGameDirectory(path);
    RecordedWait wait;
    EXPECT_THROW({ const GameDirectoryLock writing(game, wait.Wait(milliseconds{100})); }, BusyError) << path;
    EXPECT_EQ(wait.told, std::vector<std::string>{LockWaitText(game)}) << path;
  }
  const GameDirectoryLock writing(game);
  EXPECT_FALSE(FileLock::TryTakeFolder(game, GameDirectoryLockFile(game).filename()).has_value())
      << "held for every user";
}

}  // namespace
}  // namespace vh
