// Each of the seven game files in turn missing, read-only, a directory, cut to half
// its length or empty, during vh init, vh export and vh extract ("&Extract Races"):
// the failure is reported naming the file, and no other game file changes beyond
// what the command writes before that point. vh runs as an ordinary user, for whom
// a read-only file is read-only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "base/PathText.h"
#include "faults/VhHome.h"
#include "game/SampleGame.h"
#include "support/SampleInstall.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

enum class Command { Init, Export, Extract };
// OthersReadOnly: read-only and another user's, so that it cannot be made writable.
enum class Damage { Missing, ReadOnly, OthersReadOnly, Directory, Half, Empty };

constexpr Command kCommands[] = {Command::Init, Command::Export, Command::Extract};
constexpr Damage kDamages[] = {Damage::Missing,   Damage::ReadOnly, Damage::OthersReadOnly,
                               Damage::Directory, Damage::Half,     Damage::Empty};

using test::GameFiles;
using Home = test::VhHome;
using test::GiveSlotOneARaceOfItsOwn;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Set up once for all cases: the sample game installed, and what an export writes into it.
struct Installed {
  Home fresh;          // the sample game alone
  Home home;           // after vh init, slot 1 given its own race
  GameFiles exported;  // the data files after a complete export
};
const Installed& InstalledOnce() {
  // Removed with its folders when the tests end.
  static const auto installed = [] {
    auto made = std::make_unique<Installed>();
    WriteSampleGame(made->fresh.game);
    made->fresh.CopyTo(made->home);
    const auto init = made->home.Vh({"init", "--game", PathToUtf8(made->home.game)});
    if (init.status != 0) throw std::runtime_error("vh init fails on the sample game: " + init.err);
    GiveSlotOneARaceOfItsOwn(made->home);
    const Home scratch;
    made->home.CopyTo(scratch);
    GiveSlotOneARaceOfItsOwn(scratch);
    const auto exported = scratch.Vh({"export"});
    if (exported.status != 0) throw std::runtime_error("vh export fails on the sample game: " + exported.err);
    made->exported = scratch.DataFiles();
    return made;
  }();
  return *installed;
}

void Spoil(const fs::path& file, Damage damage) {
  auto bytes = test::ReadAll(file);
  switch (damage) {
    case Damage::Missing:
      fs::remove(file);
      break;
    case Damage::ReadOnly:
    case Damage::OthersReadOnly:
      fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      break;
    case Damage::Directory:
      fs::remove(file);
      fs::create_directory(file);
      break;
    case Damage::Half:
      bytes.resize(bytes.size() / 2);
      test::WriteAll(file, bytes);
      break;
    case Damage::Empty:
      test::WriteAll(file, {});
      break;
  }
}

struct Case {
  Command command;
  std::string_view file;
  Damage damage;
};

// The message names the file, or its backup (a copy of it made before the
// failure); a file that is missing, or a directory, is reported by the prompt
// for the game directory, which names the directory.
bool NamesTheFile(const std::string& err, std::string_view file, Damage damage, const fs::path& game) {
  const auto text = Lower(err);
  const auto name = Lower(std::string(file));
  const auto backup = name.substr(0, name.find('.')) + ".bak";
  if (text.find(name) != std::string::npos || text.find(backup) != std::string::npos) return true;
  return (damage == Damage::Missing || damage == Damage::Directory) &&
         err.find("MOO2 Directory: One or more files required") != std::string::npos &&
         err.find(PathToUtf8(game)) != std::string::npos;
}

std::string CommandName(Command command) {
  static const char* names[] = {"Init", "Export", "Extract"};
  return names[static_cast<int>(command)];
}

std::string CaseName(const Case& c) {
  static const char* damages[] = {"Missing", "ReadOnly", "OthersReadOnly", "Directory", "Half", "Empty"};
  return CommandName(c.command) + " " + std::string(c.file) + " " + damages[static_cast<int>(c.damage)];
}

void CheckCase(const Case& c) {
  const auto [command, file, damage] = c;
  if (damage == Damage::OthersReadOnly && !test::RunningAsRoot()) return;  // no other user to give it to
  const auto& setup = InstalledOnce();
  const Home home;
  (command == Command::Init ? setup.fresh : setup.home).CopyTo(home);
  if (command == Command::Export) GiveSlotOneARaceOfItsOwn(home);
  const auto before = home.DataFiles();
  const auto path = home.game / file;
  Spoil(path, damage);
  const auto spoiled = home.DataFiles().at(std::string(file));

  test::Faults faults;
  if (damage == Damage::OthersReadOnly) faults.othersFiles = {path};
  const auto run = command == Command::Init     ? home.Vh({"init", "--game", PathToUtf8(home.game)}, faults)
                   : command == Command::Export ? home.Vh({"export"}, faults)
                                                : home.Vh({"extract"}, faults);
  SCOPED_TRACE(run.err);
  const bool reads = command != Command::Extract || (file != "RACES.LBX" && file != "RACESEL.LBX");
  if (damage == Damage::OthersReadOnly) {
    // Reported as such, naming the file, and nothing is changed; reading needs no write access.
    if (command == Command::Extract) {
      EXPECT_EQ(run.status, 0);
    } else {
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.err.find(Quoted(path) + ": cannot be written: it is read-only and cannot be made writable"),
                std::string::npos);
    }
    EXPECT_EQ(home.DataFiles(), before);
    return;
  }
  // The export rebuilds the string file from its first byte, whatever it held.
  const bool rebuilt =
      command == Command::Export && file == "ESTRINGS.LBX" && (damage == Damage::Half || damage == Damage::Empty);
  if (damage == Damage::ReadOnly || !reads || rebuilt) {
    // Reading needs no write access; the preparation makes a read-only file writable.
    EXPECT_EQ(run.status, 0);
  } else {
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(NamesTheFile(run.err, file, damage, home.game));
  }

  const auto after = home.DataFiles();
  for (const auto name : test::kSampleDataFiles) {
    SCOPED_TRACE(name);
    const auto& now = after.at(std::string(name));
    if (name == file && damage != Damage::ReadOnly && !rebuilt) {
      // The damaged file: still missing, still a directory, not lengthened nor shortened.
      EXPECT_EQ(fs::exists(path), damage != Damage::Missing);
      EXPECT_EQ(fs::is_directory(path), damage == Damage::Directory);
      // The export may write the records that the cut archive still holds.
      if (damage == Damage::Half || damage == Damage::Empty) {
        ASSERT_TRUE(now && spoiled);
        if (command == Command::Export) {
          EXPECT_EQ(now->size(), spoiled->size());
        } else {
          EXPECT_EQ(now, spoiled);
        }
      }
      continue;
    }
    if (command == Command::Export) {
      EXPECT_TRUE(now == before.at(std::string(name)) || now == setup.exported.at(std::string(name)))
          << "wholly as before or as the export writes it";
    } else {
      EXPECT_EQ(now, before.at(std::string(name)));
    }
  }
}

// One test a command, each over every file and every damage: one installed
// sample game serves all the cases of a command.
class GameFileFaultsTest : public ::testing::TestWithParam<Command> {};

TEST_P(GameFileFaultsTest, ReportedNamingTheFileAndNothingElseChanges) {
  for (const auto file : test::kSampleDataFiles) {
    for (const auto damage : kDamages) {
      const Case c{GetParam(), file, damage};
      SCOPED_TRACE(CaseName(c));
      CheckCase(c);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachCommand, GameFileFaultsTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return CommandName(info.param); });

}  // namespace
}  // namespace vh
