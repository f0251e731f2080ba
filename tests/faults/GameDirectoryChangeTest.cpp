// A change of game directory between two installs of different content, also
// when the disk fills up during it: whichever game the settings then name, an
// export that changes no race name leaves its string file as it was, and an
// export never writes into the other game.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/PathText.h"
#include "faults/ChildProcess.h"
#include "faults/VhHome.h"
#include "game/SampleGame.h"
#include "lbx/LbxBuilder.h"
#include "lbx/Palette.h"
#include "shell/SettingKeys.h"
#include "support/PictureFixtures.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The data files of a game directory.
test::GameFiles FilesOf(const fs::path& game) {
  test::GameFiles files;
  for (const auto name : test::kSampleDataFiles) files.emplace(name, test::ReadAll(game / name));
  return files;
}

TEST(GameDirectoryChangeTest, EachGameGetsThePiecesOfItsOwnFiles) {
  const std::optional<std::uintmax_t> limits[] = {std::nullopt, 0, 2000, 20000};
  for (const auto limit : limits) {
    SCOPED_TRACE(limit ? std::to_string(*limit) : "no limit");
    const test::VhHome home;
    const auto first = home.game;
    const auto second = home.temp / "second game";
    WriteSampleGame(first);
    WriteSampleGame(second);
    // The second install differs inside the string file's head and at its end, and in its palette.
    auto strings = test::ReadAll(second / "ESTRINGS.LBX");
    strings[100] ^= 0xFF;
    strings.back() ^= 0xFF;
    test::WriteAll(second / "ESTRINGS.LBX", strings);
    test::WriteAll(second / "FONTS.LBX", BuildLbxArchive({Bytes(10, 0), EncodePalette(test::TestPalette())}));
    const auto firstFiles = FilesOf(first);
    const auto secondFiles = FilesOf(second);

    ASSERT_EQ(home.Vh({"init", "--game", PathToUtf8(first)}).status, 0);
    const auto change = home.Vh({"init", "--game", PathToUtf8(second)}, {.fileSizeLimit = limit});
    if (!limit) {
      EXPECT_EQ(change.status, 0) << change.err;
    }
    const auto exported = home.Vh({"export"});
    ASSERT_EQ(exported.status, 0) << exported.err;

    const auto named = Settings(home.settings).Get(setting::kGameDir);
    const bool onSecond = named == PathToUtf8(second) + "/";
    ASSERT_TRUE(onSecond || named == PathToUtf8(first) + "/") << named;
    if (!limit) {
      EXPECT_TRUE(onSecond);
    }
    EXPECT_EQ(FilesOf(first).at("ESTRINGS.LBX"), firstFiles.at("ESTRINGS.LBX"));
    EXPECT_EQ(FilesOf(second).at("ESTRINGS.LBX"), secondFiles.at("ESTRINGS.LBX"));
    EXPECT_EQ(FilesOf(onSecond ? first : second), onSecond ? firstFiles : secondFiles) << "the other game untouched";

    // And back: the first game gets its own pieces again.
    ASSERT_EQ(home.Vh({"init", "--game", PathToUtf8(first)}).status, 0);
    ASSERT_EQ(home.Vh({"export"}).status, 0);
    EXPECT_EQ(FilesOf(first).at("ESTRINGS.LBX"), firstFiles.at("ESTRINGS.LBX"));
  }
}

}  // namespace
}  // namespace vh
