// A whole-file write that must go into the file itself (a file of two names):
// a full disk leaves the old file exactly as it was, with a clear error; a kill at
// any step leaves a complete copy of the new content in the data folder, and the
// next run finishes the write from it.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "base/PendingWrites.h"
#include "faults/ChildProcess.h"
#include "shell/StartUpSteps.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Recognisable content of a size; its pieces differ from one another.
Bytes Content(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 13 + i / 251);
  return bytes;
}

std::vector<fs::path> PendingCopies(const fs::path& folder) {
  std::vector<fs::path> copies;
  if (!fs::exists(folder)) return copies;
  for (const auto& entry : fs::directory_iterator(folder)) copies.push_back(entry.path());
  return copies;
}

class InPlaceWriteTest : public testing::Test {
 protected:
  InPlaceWriteTest() {
    fs::create_directories(files);
    fs::create_directories(data);
  }
  // The player's file with a second name, so that a replacement would split them.
  void WriteLinkedFile(const Bytes& bytes) {
    test::WriteAll(files / "MOO2VxHl.ini", bytes);
    fs::create_hard_link(files / "MOO2VxHl.ini", files / "second name.ini");
  }
  void ExpectBothNamesHold(const Bytes& bytes) {
    EXPECT_EQ(test::ReadAll(files / "MOO2VxHl.ini"), bytes);
    EXPECT_EQ(fs::hard_link_count(files / "MOO2VxHl.ini"), 2u);
  }
  // The write of newBytes into the linked file, in a child killed at step killAt of the write.
  test::ChildOutcome WriteKilledAtStep(int killAt, const Bytes& newBytes) {
    return test::RunWithFaults({}, dir.path(), [&](test::ScriptedUserInterface&) {
      int step = 0;
      SetInPlaceWriteProbe([&](InPlaceWriteStep) {
        if (++step == killAt) raise(SIGKILL);
      });
      KeepPendingWritesIn(data);
      WriteFileAtomic(files / "MOO2VxHl.ini", newBytes);
      return 0;
    });
  }

  test::TempDir dir;
  fs::path files = dir / "files";
  fs::path data = dir / "data";
};

TEST_F(InPlaceWriteTest, AFullDiskLeavesTheOldFileExactlyAsItWas) {
  const auto oldBytes = Content(300, 1);
  const auto newBytes = Content(5000, 2);
  struct Case {
    const char* name;
    bool pendingFolder;
    std::uintmax_t limit;
  } cases[] = {
      {"no room at all", true, 0},
      {"room for the old file only", true, 300},
      {"room for half the new file", true, 2500},
      {"one byte short of the new file", true, 4999},
      {"room for the new file but not its copy", true, 5000},
      {"no pending folder, room for the old file", false, 300},
      {"no pending folder, one byte short", false, 4999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(files);
    fs::remove_all(data);
    fs::create_directories(files);
    fs::create_directories(data);
    WriteLinkedFile(oldBytes);
    const auto outcome = test::RunWithFaults({.fileSizeLimit = c.limit}, dir.path(), [&](test::ScriptedUserInterface&) {
      KeepPendingWritesIn(c.pendingFolder ? data : fs::path());
      try {
        WriteFileAtomic(files / "MOO2VxHl.ini", newBytes);
        return 0;
      } catch (const FileError& error) {
        const std::string what = error.what();
        return what.find("MOO2VxHl.ini") != std::string::npos && what.find("left as it was") != std::string::npos ? 1
                                                                                                                  : 2;
      }
    });
    EXPECT_EQ(outcome.status, 1) << "a clear error naming the file and saying it is left as it was";
    ExpectBothNamesHold(oldBytes);
    EXPECT_TRUE(PendingCopies(data).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(files), fs::directory_iterator()), 2) << "no temporary file left";
  }
  // With room for both, the write is done and its copy gone.
  const auto outcome = test::RunWithFaults({.fileSizeLimit = 1u << 20}, dir.path(), [&](test::ScriptedUserInterface&) {
    KeepPendingWritesIn(data);
    WriteFileAtomic(files / "MOO2VxHl.ini", newBytes);
    return 0;
  });
  EXPECT_EQ(outcome.status, 0);
  ExpectBothNamesHold(newBytes);
  EXPECT_TRUE(PendingCopies(data).empty());
}

// Killed after each step of the write, growing and shrinking the file: the next
// run finds the copy and finishes the write, and says so.
TEST_F(InPlaceWriteTest, AKillAtAnyStepIsFinishedByTheNextRun) {
  struct Case {
    const char* name;
    std::size_t oldSize, newSize;
  } sizes[] = {{"growing over several pieces", 1000, 200000}, {"shrinking", 200000, 1000}};
  for (const auto& size : sizes) {
    // The steps of the whole write, counted in a run that is not stopped.
    int steps = 0;
    {
      fs::remove_all(files);
      fs::create_directories(files);
      WriteLinkedFile(Content(size.oldSize, 3));
      SetInPlaceWriteProbe([&](InPlaceWriteStep) { ++steps; });
      KeepPendingWritesIn(data);
      WriteFileAtomic(files / "MOO2VxHl.ini", Content(size.newSize, 4));
      SetInPlaceWriteProbe({});
      KeepPendingWritesIn({});
    }
    ASSERT_GE(steps, 3) << size.name;
    for (int killAt = 1; killAt <= steps; ++killAt) {
      SCOPED_TRACE(std::string(size.name) + ", killed after step " + std::to_string(killAt));
      fs::remove_all(files);
      fs::remove_all(data);
      fs::create_directories(files);
      fs::create_directories(data);
      const auto oldBytes = Content(size.oldSize, 3);
      const auto newBytes = Content(size.newSize, 4);
      WriteLinkedFile(oldBytes);
      const auto outcome = WriteKilledAtStep(killAt, newBytes);
      EXPECT_EQ(outcome.status, -1) << "killed";
      ASSERT_EQ(PendingCopies(data).size(), 1u) << "a complete copy stays";

      test::ScriptedUserInterface ui;
      FinishUnfinishedWrites(Workspace{ui, data, data});
      KeepPendingWritesIn({});
      ExpectBothNamesHold(newBytes);
      EXPECT_TRUE(PendingCopies(data).empty());
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].title, "Unfinished Writes");
      EXPECT_NE(ui.messages[0].text.find(PathToUtf8(fs::absolute(files / "MOO2VxHl.ini"))), std::string::npos)
          << ui.messages[0].text;
    }
  }
}

// Killed at each step, then the file written anew by another program (the game
// saving over it): the next run leaves the newer file alone and keeps the
// content of the unfinished write where the player can find it, naming both.
TEST_F(InPlaceWriteTest, AFileWrittenSinceTheKillIsNeverOverwritten) {
  const auto oldBytes = Content(1000, 3);
  const auto newBytes = Content(200000, 4);
  const auto newerBytes = Content(150000, 6);
  for (int killAt = 1; killAt <= 3; ++killAt) {
    SCOPED_TRACE("killed after step " + std::to_string(killAt));
    fs::remove_all(files);
    fs::remove_all(data);
    fs::create_directories(files);
    fs::create_directories(data);
    WriteLinkedFile(oldBytes);
    const auto outcome = WriteKilledAtStep(killAt, newBytes);
    ASSERT_EQ(outcome.status, -1) << "killed";
    test::WriteAll(files / "MOO2VxHl.ini", newerBytes);

    test::ScriptedUserInterface ui;
    FinishUnfinishedWrites(Workspace{ui, data, data});
    KeepPendingWritesIn({});
    ExpectBothNamesHold(newerBytes);
    const auto aside = data / "Unfinished Writes";
    ASSERT_EQ(PendingCopies(aside).size(), 1u);
    const auto kept = PendingCopies(aside)[0];
    EXPECT_EQ(test::ReadAll(kept), newBytes);
    EXPECT_EQ(PendingCopies(data), std::vector<fs::path>{aside}) << "the copy is gone";
    ASSERT_EQ(ui.Warnings().size(), 1u);
    EXPECT_EQ(ui.Warnings()[0].title, "Unfinished Writes");
    const auto text = ui.Warnings()[0].text;
    EXPECT_NE(text.find(PathToUtf8(fs::absolute(files / "MOO2VxHl.ini"))), std::string::npos) << text;
    EXPECT_NE(text.find(PathToUtf8(kept)), std::string::npos) << text;
  }
}

// A copy of the first form kept no record of the old file, so it cannot tell a
// newer file: it finishes nothing and keeps its content aside.
TEST_F(InPlaceWriteTest, ACopyOfTheFirstFormNeverOverwritesItsFile) {
  WriteLinkedFile(Content(100, 5));
  const auto path = PathToUtf8(fs::absolute(files / "MOO2VxHl.ini"));
  Bytes copy{'V', 'H', 'p', 'e', 'n', 'd', '1', '\n', static_cast<std::uint8_t>(path.size()), 0, 0, 0};
  copy.insert(copy.end(), path.begin(), path.end());
  copy.insert(copy.end(), {3, 0, 0, 0, 7, 8, 9});
  test::WriteAll(data / "varnex-holl-unfinished-1.write", copy);
  test::ScriptedUserInterface ui;
  FinishUnfinishedWrites(Workspace{ui, data, data});
  KeepPendingWritesIn({});
  ExpectBothNamesHold(Content(100, 5));
  ASSERT_EQ(PendingCopies(data / "Unfinished Writes").size(), 1u);
  EXPECT_EQ(test::ReadAll(PendingCopies(data / "Unfinished Writes")[0]), (Bytes{7, 8, 9}));
  EXPECT_FALSE(fs::exists(data / "varnex-holl-unfinished-1.write"));
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_NE(ui.Warnings()[0].text.find(path), std::string::npos) << ui.Warnings()[0].text;
}

// A copy that is not whole (written by hand, cut) is named and left; no file is touched.
TEST_F(InPlaceWriteTest, ACopyThatIsNotWholeIsNamedAndLeft) {
  WriteLinkedFile(Content(100, 5));
  const auto copy = data / "varnex-holl-unfinished-1.write";
  test::WriteAll(copy, Bytes{'V', 'H', 'p', 'e', 'n', 'd'});
  test::ScriptedUserInterface ui;
  FinishUnfinishedWrites(Workspace{ui, data, data});
  KeepPendingWritesIn({});
  ExpectBothNamesHold(Content(100, 5));
  EXPECT_TRUE(fs::exists(copy));
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_NE(ui.Warnings()[0].text.find(PathToUtf8(copy)), std::string::npos) << ui.Warnings()[0].text;
}

}  // namespace
}  // namespace vh
