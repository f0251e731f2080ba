// Every writer of a whole file the player names (a saved game, the settings file,
// "default.tec", a race file) writes the file the player named: through a link to
// the file it leads to, to every name of a file of several names, keeping an owner
// the process may give, and into the file itself where a replacement could not
// keep what it is (an owner the process cannot give, a directory it may not write).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/PathText.h"
#include "faults/ChildProcess.h"
#include "faults/SlotRaces.h"
#include "game/SampleGame.h"
#include "game/SavedGame.h"
#include "race/RaceFile.h"
#include "shell/Settings.h"
#include "support/RaceFixtures.h"
#include "support/TempDir.h"
#include "techtree/DefaultTechTree.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// A writer: the file it writes in a folder, what is there before, and the write.
struct Writer {
  const char* name;
  const char* file;
  std::function<Bytes()> before;
  // Writes the file of that name in the folder; data is a folder the writer may
  // use besides. True when it reported no failure.
  std::function<bool(UserInterface& ui, const fs::path& folder, const fs::path& data)> write;
};

Bytes SampleSavedGame() {
  const test::TempDir sample;
  WriteSampleGame(sample.path());
  return sample.Read("SAVE1.GAM");
}

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

const Writer kWriters[] = {
    {"SavedGame", "SAVE1.GAM", SampleSavedGame,
     [](UserInterface& ui, const fs::path& folder, const fs::path& data) {
       ApplyToSavedGame({ui, data, data}, PathToUtf8(folder / "SAVE1.GAM"), test::SampleSlotRaces(),
                        MakeDefaultTechTree(), 1);
       return true;
     }},
    {"Settings", "MOO2VxHl.ini", [] { return TextBytes("[Main]\nGameDir=/old/\n"); },
     [](UserInterface&, const fs::path& folder, const fs::path&) {
       return Settings(folder / "MOO2VxHl.ini").PutIniString("Main", "GameDir", "/games/orion2/") != 0;
     }},
    {"DefaultTree", "default.tec", [] { return EncodeTechTree(MakeDefaultTechTree()); },
     [](UserInterface& ui, const fs::path& folder, const fs::path&) {
       auto tree = MakeDefaultTechTree();
       tree.Status[20] = kTechOffTree;
       SaveDefaultTechTree({ui, folder, folder}, tree);
       return true;
     }},
    {"RaceFile", "Zorgon.rac", [] { return EncodeRace(test::MakeRace("Zorgon")); },
     [](UserInterface& ui, const fs::path& folder, const fs::path&) {
       auto race = test::MakeRace("Zorgon", "New Zorg");
       EXPECT_TRUE(SaveRace({ui, folder, folder}, "Zorgon.rac", race));
       return true;
     }},
};

// What the writer leaves in a plain file: what it must leave in the real file in each case.
Bytes PlainResult(const Writer& writer) {
  const test::TempDir folder, data;
  folder.Write(writer.file, writer.before());
  test::ScriptedUserInterface ui;
  EXPECT_TRUE(writer.write(ui, folder.path(), data.path()));
  EXPECT_TRUE(ui.Warnings().empty()) << writer.name;
  return folder.Read(writer.file);
}

struct Owner {
  uid_t user;
  gid_t group;
};
Owner OwnerOf(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {0, 0};
  return {status.st_uid, status.st_gid};
}
void GiveTo(const fs::path& path, uid_t user) { ASSERT_EQ(chown(path.c_str(), user, user), 0) << path; }

class WriterLinksTest : public testing::TestWithParam<Writer> {
 protected:
  const Writer& writer = GetParam();
  test::TempDir dir;
  fs::path folder = dir / "named";  // where the writer is pointed
  fs::path real = dir / "real";     // where a link leads
  test::TempDir data;               // the writer's other files, given to the child's user

  void SetUp() override {
    fs::create_directories(folder);
    fs::create_directories(real);
  }
  fs::path Named() const { return folder / writer.file; }
  // Runs the writer in a child, as the unprivileged user when the test runs as root.
  void WriteAsOrdinaryUser() {
    const auto outcome = test::RunWithFaults({.unprivileged = true}, data.path(), [&](test::ScriptedUserInterface& ui) {
      return writer.write(ui, folder, data.path()) && ui.Warnings().empty() ? 0 : 1;
    });
    EXPECT_EQ(outcome.status, 0) << (outcome.messages.empty() ? "" : outcome.messages[0].text);
  }
  void WriteHere() {
    test::ScriptedUserInterface ui;
    EXPECT_TRUE(writer.write(ui, folder, data.path()));
    EXPECT_TRUE(ui.Warnings().empty()) << (ui.messages.empty() ? "" : ui.messages[0].text);
  }
};

TEST_P(WriterLinksTest, ALinkLeadsToTheFileThatIsWritten) {
  const auto expected = PlainResult(writer);
  test::WriteAll(real / writer.file, writer.before());
  fs::create_symlink(fs::path("..") / "real" / writer.file, Named());
  WriteHere();
  EXPECT_TRUE(fs::is_symlink(Named()));
  EXPECT_EQ(test::ReadAll(real / writer.file), expected);
}

TEST_P(WriterLinksTest, EveryNameOfTheFileSeesTheNewBytes) {
  const auto expected = PlainResult(writer);
  test::WriteAll(real / writer.file, writer.before());
  fs::create_hard_link(real / writer.file, Named());
  WriteHere();
  EXPECT_EQ(fs::hard_link_count(Named()), 2u);
  EXPECT_EQ(test::ReadAll(real / writer.file), expected);
}

TEST_P(WriterLinksTest, AnotherUsersFileKeepsItsOwnerAndMode) {
  if (!test::RunningAsRoot()) GTEST_SKIP() << "giving a file to another user needs root";
  const auto expected = PlainResult(writer);
  test::WriteAll(Named(), writer.before());
  GiveTo(Named(), kNobody);
  fs::permissions(Named(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  WriteHere();
  EXPECT_EQ(test::ReadAll(Named()), expected);
  EXPECT_EQ(OwnerOf(Named()).user, kNobody);
  EXPECT_EQ(fs::status(Named()).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

// An ordinary user may write root's file but not give a new one to root: the bytes go into the file.
TEST_P(WriterLinksTest, AnOwnerTheWriterCannotGiveIsKeptByWritingInPlace) {
  if (!test::RunningAsRoot()) GTEST_SKIP() << "a file of another user, writable by all, needs root to make";
  const auto expected = PlainResult(writer);
  test::WriteAll(Named(), writer.before());
  fs::permissions(Named(), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  GiveTo(folder, kNobody);
  WriteAsOrdinaryUser();
  EXPECT_EQ(test::ReadAll(Named()), expected);
  EXPECT_EQ(OwnerOf(Named()).user, 0u);
}

TEST_P(WriterLinksTest, AFileInAFolderTheWriterCannotWriteIsWrittenInPlace) {
  const auto expected = PlainResult(writer);
  test::WriteAll(Named(), writer.before());
  if (test::RunningAsRoot()) GiveTo(Named(), kNobody);  // the child's file, in root's folder
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  WriteAsOrdinaryUser();
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(test::ReadAll(Named()), expected);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterLinksTest, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
