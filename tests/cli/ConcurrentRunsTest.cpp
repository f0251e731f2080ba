#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/ProfileText.h"
#include "cli/CommandSession.h"
#include "cli/terminal/TerminalUserInterface.h"
#include "game/SampleGame.h"
#include "race/RaceFile.h"
#include "support/OtherRun.h"
#include "support/RaceFixtures.h"
#include "support/RunVh.h"
#include "support/TempHome.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A set-up vh whose slots 1 and 2 hold races with pictures of their own (those
// of the sample's races 4 and 5), so that an export converts pictures through
// the scratch files.
struct Home : test::TempHome {
  Home() {
    WriteSampleGame(game);
    EXPECT_EQ(Vh({"init", "--game", PathToUtf8(game)}).status, 0);
    for (const int slot : {1, 2}) {
      auto race = test::MakeRace("Zorgon" + std::to_string(slot));
      race.SmallPicDefault = 0;
      EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(data / ("RaceS" + std::to_string(slot + 3) + ".bmp"))));
      race.LargePicDefault = 0;
      EXPECT_TRUE(SetPaddedText(race.LargePicPath, PathToUtf8(data / ("RaceL" + std::to_string(slot + 3) + ".bmp"))));
      const auto file = data / ("Zorgon" + std::to_string(slot) + ".rac");
      test::WriteAll(file, EncodeRace(race));
      EXPECT_EQ(Vh({"slot", std::to_string(slot), PathToUtf8(file)}).status, 0);
    }
  }
  // Both commands started at once; their results.
  std::pair<test::VhResult, test::VhResult> Both(const std::vector<std::string>& a,
                                                 const std::vector<std::string>& b) const {
    auto first = std::async(std::launch::async, [&] { return Vh(a, "first"); });
    auto second = std::async(std::launch::async, [&] { return Vh(b, "second"); });
    return {first.get(), second.get()};
  }
};

TEST(ConcurrentRunsTest, TwoExportsAtOnceWaitForEachOther) {
  const Home single;
  ASSERT_EQ(single.Vh({"export"}).status, 0);
  const auto exported = single.DataFiles();
  ASSERT_NE(exported, Home().DataFiles()) << "the export changes the pictures";

  for (int trial = 0; trial < 5; ++trial) {
    SCOPED_TRACE(trial);
    const Home home;
    const auto [first, second] = home.Both({"export"}, {"export"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(home.DataFiles() == exported) << "an export torn by the other";
  }
}

TEST(ConcurrentRunsTest, TwoSlotChoicesAtOnceAreBothKept) {
  const Home home;
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE(trial);
    const auto [first, second] = home.Both({"slot", "3", trial % 2 ? "Human.rac" : "Psilon.rac"},
                                           {"slot", "4", trial % 2 ? "Sakkra.rac" : "Meklar.rac"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0) << second.err;
    const ProfileText text(home.SettingsText());
    EXPECT_EQ(text.Find("Races", "Race3"), trial % 2 ? "Human.rac" : "Psilon.rac");
    EXPECT_EQ(text.Find("Races", "Race4"), trial % 2 ? "Sakkra.rac" : "Meklar.rac");
  }
}

TEST(ConcurrentRunsTest, ACommandWhileAnotherRunHoldsTheDataFolderFailsChangingNothing) {
  const Home home;
  const auto settings = home.SettingsText();
  const auto files = home.DataFiles();
  // Another Varnex Holl, the desktop application for one, at work in the data folder.
  test::OtherRun other(home.data);
  const auto result = home.Vh({"--wait", "0", "export"});
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("Another Varnex Holl is at work in '" + PathToUtf8(home.data) + "'"), std::string::npos)
      << result.err;
  EXPECT_EQ(home.SettingsText(), settings);
  EXPECT_TRUE(home.DataFiles() == files);

  other.Release();
  EXPECT_EQ(home.Vh({"slot", "3", "Human.rac"}).status, 0);
}

// vh says on stderr what it waits for as soon as the lock is refused, then goes on
// once the other run lets go.
TEST(ConcurrentRunsTest, AWaitingCommandSaysAtOnceWhatItWaitsFor) {
  const test::TempDir dir;
  std::optional<test::OtherRun> other(std::in_place, dir.path());
  std::ostringstream out;
  std::ostringstream err;
  cli::TerminalUserInterface ui(err);
  cli::CliContext context{dir.path(), dir / "MOO2VxHl.ini", out, ui};
  std::string toldBeforeThePause;
  context.lockWait.pause = [&](std::chrono::milliseconds) {
    toldBeforeThePause = err.str();
    other.reset();
    return true;
  };
  EXPECT_TRUE(cli::HoldDataFolder(context)) << "nothing left unfinished";
  EXPECT_TRUE(context.writing.has_value());
  EXPECT_EQ(toldBeforeThePause,
            "Waiting for another Varnex Holl to finish its work in " + Quoted(dir.path()) + "...\n");
  EXPECT_EQ(err.str(), toldBeforeThePause) << "said once, and nothing else";
}

// A home of its own, with a data folder and settings of its own, whose game directory is another home's.
struct SecondDataFolder {
  test::TempHome own;
  test::VhResult Vh(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--wait", "0"});
    return own.Vh(args);
  }
};

// The game's files have one writer at a time, whatever data folder each run has: a command of a second data folder
// that writes them, while a run of another holds the game directory, is refused naming it and changes nothing.
TEST(ConcurrentRunsTest, OneGameHasOneWriterWhateverTheDataFolder) {
  const auto backups = [](const fs::path& game) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(game)) {
      if (entry.path().extension() == ".bak") names.push_back(PathToUtf8(entry.path().filename()));
    }
    return names;
  };
  const struct {
    const char* name;
    std::function<void(const Home&)> before;  // what the home does first, with nobody else at work
    std::vector<std::string> command;         // of the second data folder; "GAME" stands for the game directory
  } cases[] = {
      {"Export", {}, {"export"}},
      {"Restore", [](const Home& home) { EXPECT_EQ(home.Vh({"export"}).status, 0); }, {"restore"}},
      {"ApplyToASavedGameOfTheGame", {}, {"apply", "GAME/SAVE1.GAM"}},
      {"LbxReplaceInAGameArchive", {}, {"lbx", "replace", "GAME/RACES.LBX", "0", "GAME/one-byte"}},
      {"InitBackingUpTheGame",
       [&](const Home& home) {
         for (const auto& name : backups(home.game)) fs::remove(home.game / name);
       },
       {"init", "--game", "GAME"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Home home;
    const SecondDataFolder second;
    test::WriteAll(home.game / "one-byte", Bytes{7});
    if (std::string_view(c.name) != "InitBackingUpTheGame") {
      ASSERT_EQ(second.Vh({"init", "--game", PathToUtf8(home.game)}).status, 0);
    }
    if (c.before) c.before(home);
    const auto files = home.DataFiles();
    const auto save = test::ReadAll(home.game / "SAVE1.GAM");
    const auto backupsBefore = backups(home.game);
    auto command = c.command;
    for (auto& arg : command) {
      if (arg.starts_with("GAME")) arg = PathToUtf8(home.game) + arg.substr(4);
    }
    {
      const auto other = test::OtherRun::InGameDirectory(home.game);  // a run of the home's own data folder
      const auto result = second.Vh(command);
      EXPECT_NE(result.status, 0) << result.err;
      EXPECT_NE(result.err.find("Another Varnex Holl is at work in '" + PathToUtf8(home.game)), std::string::npos)
          << result.err;
      EXPECT_TRUE(home.DataFiles() == files);
      EXPECT_EQ(test::ReadAll(home.game / "SAVE1.GAM"), save);
      EXPECT_EQ(backups(home.game), backupsBefore);
    }
    const auto result = second.Vh(command);  // nobody else at work now
    EXPECT_EQ(result.status, 0) << result.err;
  }
}

TEST(ConcurrentRunsTest, WaitTellsHowManySecondsVhWaits) {
  const Home home;
  const test::OtherRun other(home.data);
  const auto result = home.Vh({"--wait", "0", "slot", "3", "Human.rac"});
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.err.find("Waiting for"), std::string::npos) << "no wait, no word of one: " << result.err;
  EXPECT_NE(result.err.find("Another Varnex Holl is at work"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace vh
