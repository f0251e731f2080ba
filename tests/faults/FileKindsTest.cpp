// The rules of the whole-file writes and the readers on what a path can name:
// links, files of several names, owners and modes, directories, devices and FIFOs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "faults/ChildProcess.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// What stands at the path a whole-file write is given, and where the new bytes must land.
struct LinkCase {
  const char* name;
  // Makes what the path names; returns the file that must hold the new bytes.
  std::function<fs::path(const test::TempDir&, const fs::path& path)> make;
};

// Each LinkCase runs as a test of its own with a fresh temporary folder, so a case may leave its
// links and files in place.
class WriteFileAtomicLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(WriteFileAtomicLinkTest, TheFileTheLinkLeadsToGetsTheBytesAndTheLinkStays) {
  test::TempDir dir;
  // Made before the case runs: the link to a file not there yet creates nothing under "real", so
  // the write would have no folder to put the new file in.
  fs::create_directory(dir / "real");
  const auto path = dir / "named";
  const auto real = GetParam().make(dir, path);
  // Recorded before the write because the cases differ: true for the three symbolic links, false
  // for the hard link, which is an ordinary file under either name.
  const auto linked = fs::is_symlink(path);
  WriteFileAtomic(path, Bytes(300, 0xCD));
  // Reading by both names tells a write through the link from one that replaced the name: had
  // "named" become a separate file, "real/file" would still hold its 10 old bytes.
  EXPECT_EQ(test::ReadAll(real), Bytes(300, 0xCD));
  EXPECT_EQ(test::ReadAll(path), Bytes(300, 0xCD));
  EXPECT_EQ(fs::is_symlink(path), linked);
  for (const auto& entry : fs::directory_iterator(dir / "real")) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
  }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, WriteFileAtomicLinkTest,
                         testing::Values(LinkCase{"ALinkToAFile",
                                                  [](const test::TempDir& dir, const fs::path& path) {
                                                    const auto real = dir.Write("real/file", Bytes(10, 1));
                                                    fs::create_symlink(real, path);
                                                    return real;
                                                  }},
                                         LinkCase{"AChainOfRelativeLinks",
                                                  [](const test::TempDir& dir, const fs::path& path) {
                                                    const auto real = dir.Write("real/file", Bytes(10, 1));
                                                    // A relative link is resolved from the folder that
                                                    // holds it, not from the working directory: "named"
                                                    // leads to real/second, whose "file" then means
                                                    // real/file. Resolved from the top folder, it would
                                                    // wrongly mean a "file" beside "named".
                                                    fs::create_symlink("file", dir / "real" / "second");
                                                    fs::create_symlink("real/second", path);
                                                    return real;
                                                  }},
                                         LinkCase{"ALinkToAFileNotThereYet",
                                                  [](const test::TempDir& dir, const fs::path& path) {
                                                    // The link dangles until the write: an existence
                                                    // check that follows it says no, yet the link is
                                                    // there and must lead the new file to real/new.
                                                    fs::create_symlink("real/new", path);
                                                    return dir / "real" / "new";
                                                  }},
                                         LinkCase{"AFileOfTwoNames",
                                                  [](const test::TempDir& dir, const fs::path& path) {
                                                    const auto real = dir.Write("real/file", Bytes(10, 1));
                                                    fs::create_hard_link(real, path);
                                                    return real;
                                                  }}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Anything at the path that is not an ordinary file is refused and left as it is.
TEST(WriteFileAtomicTest, RefusesWhatIsNoOrdinaryFile) {
  test::TempDir dir;
  fs::create_directory(dir / "directory");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The tests may run as root, who could replace the device itself, so the checks below look at
  // /dev/null as well as at the link.
  fs::create_symlink("/dev/null", dir / "null");
  fs::create_symlink("directory", dir / "to-directory");
  for (const auto* name : {"directory", "fifo", "null", "to-directory"}) {
    EXPECT_THROW(WriteFileAtomic(dir / name, Bytes(3, 2)), FileError) << name;
  }
  // Covers both the directory and the link to it: neither refused write left anything inside.
  EXPECT_TRUE(fs::is_empty(dir / "directory"));
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
  EXPECT_TRUE(fs::is_symlink(dir / "null"));
}

TEST(WriteFileAtomicTest, KeepsThePermissionBitsAndTheOwner) {
  test::TempDir dir;
  const auto path = dir.Write("file", Bytes(10, 1));
  // Mode 0640, which differs from the 0644 a newly created file commonly gets under umask 022, so
  // a replacement that forgot the old mode shows.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const bool root = test::RunningAsRoot();
  constexpr uid_t kNobody = 65534;
  if (root) {
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  }
  WriteFileAtomic(path, Bytes(20, 2));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  if (!root) GTEST_SKIP() << "giving the file to another user needs root; the permission bits were checked";
  // The standard library's file status has no owner or group, so stat is called directly.
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kNobody);
  EXPECT_EQ(after.st_gid, kNobody);
}

TEST(CheckOutputFileTest, RefusesTheInputByAnyNameAndWhatIsNoFile) {
  test::TempDir dir;
  const auto input = dir.Write("in", Bytes(10, 1));
  fs::create_symlink(input, dir / "link");
  fs::create_hard_link(input, dir / "second");
  fs::create_directory(dir / "directory");
  // "second" is no link and has a path of its own; only comparing the identity of the files shows
  // that it is the input.
  for (const auto* name : {"in", "link", "second", "directory"}) {
    EXPECT_THROW(CheckOutputFile(dir / name, input), FileError) << name;
  }
  // An output that does not exist yet is the usual case and must pass, though there is no file to
  // compare with the input.
  EXPECT_NO_THROW(CheckOutputFile(dir / "missing", input));
  EXPECT_NO_THROW(CheckOutputFile(dir.Write("other", Bytes(1, 1)), input));
}

// A FIFO would block a reader that opens it until someone writes into it; each
// reader refuses it at once. Run in a child that an alarm ends, should it block.
TEST(ReadFileBytesTest, AFifoIsRefusedWithoutWaiting) {
  test::TempDir dir;
  const auto fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A failed expectation inside the child would not reach this process, so the body counts
  // refusals and returns the count as its exit status. A reader that blocks gets the child killed
  // by the alarm, and the status is then -1.
  const auto outcome = test::RunWithFaults({.seconds = 10}, dir.path(), [&](test::ScriptedUserInterface&) {
    int refused = 0;
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { ReadFileBytes(fifo); }, [&] { ReadFileRange(fifo, 0, 1); }, [&] { FileSize(fifo); }}) {
      try {
        read();
      } catch (const FileError& error) {
        // The whole message is compared, so a FileError for another reason is not counted. An
        // exception of another type leaves the body and ends the child with status 121.
        if (std::string(error.what()) == Quoted(fifo) + ": is not an ordinary file") ++refused;
      }
    }
    return refused;
  });
  // One for each of the three readers; a lower count means that one returned normally or gave
  // another reason.
  EXPECT_EQ(outcome.status, 3);
}

}  // namespace
}  // namespace vh
