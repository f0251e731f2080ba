// The exact bytes an export leaves in the seven game files, pinned for the
// states the other tests and the benchmarks use: however the export is built,
// the game reads the same files. Each row gives the size and FNV-1a checksum of
// every file after the export.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/FileFingerprint.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "bench/BenchData.h"
#include "game/RaceExport.h"
#include "support/PictureFixtures.h"
#include "support/RaceFixtures.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

// A custom picture of the bench data in the data directory.
std::string WriteBenchBitmap(const test::SampleInstall& install, int n, bool large) {
  const auto path = install.data / ((large ? "CustomL" : "CustomS") + std::to_string(n) + ".bmp");
  test::WriteAll(path, bench::PlayerBitmap(n, large));
  return PathToUtf8(path);
}

void BenchCustomRaces(test::SampleInstall& install) {
  for (int n = 0; n < 13; ++n) {
    auto race = bench::LibraryRace(n);
    EXPECT_TRUE(SetFixedText(race.RaceName, "Custom " + std::to_string(n)));
    race.SmallPicDefault = kCustomPicture;
    race.LargePicDefault = kCustomPicture;
    EXPECT_TRUE(SetPaddedText(race.SmallPicPath, WriteBenchBitmap(install, n, false)));
    EXPECT_TRUE(SetPaddedText(race.LargePicPath, WriteBenchBitmap(install, n, true)));
    install.session.races[static_cast<std::size_t>(n)] = race;
  }
}

// Long names lengthen the string file; one custom picture is missing, another is 24-bit.
void LongNamesAndFaultyPictures(test::SampleInstall& install) {
  auto race = test::MakeRace("Abcdefghijklmnopqrst", "Fifteen-letters");
  race.SmallPicDefault = kCustomPicture;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(install.data / "gone.bmp")));
  race.LargePicDefault = kCustomPicture;
  const auto deep = install.data / "deep.bmp";
  test::WriteAll(
      deep, test::MakeBitmap(test::PatternImage(290, 322, 3), ToGamePalette(test::TestPalette()), {.bitCount = 24}));
  EXPECT_TRUE(SetPaddedText(race.LargePicPath, PathToUtf8(deep)));
  install.session.races[2] = race;
  const auto small = install.data / "small.bmp";
  test::WriteAll(small, test::MakeBitmap(test::PatternImage(76, 88, 5), ToGamePalette(test::TestPalette())));
  EXPECT_TRUE(SetPaddedText(install.session.races[9].SmallPicPath, PathToUtf8(small)));
  install.session.races[9].SmallPicDefault = kCustomPicture;
}

// A name that fills its whole field: the names are not written, the rest is.
void ANameWithoutItsZero(test::SampleInstall& install) {
  auto& race = install.session.races[4];
  std::fill(race.RaceName.begin(), race.RaceName.end(), std::uint8_t{'x'});
  race.Picks[0] = 3;
}

struct Case {
  const char* state;
  std::function<void(test::SampleInstall&)> set;
  std::array<const char*, 7> files;  // in the order of kSampleDataFiles
};

TEST(ExportBytesTest, EachStateGivesTheSameBytesAsBefore) {
  const Case cases[] = {
      {"the game's own races",
       [](test::SampleInstall&) {},
       {"20863 751928e662e720f8", "7291 b426146a75262952", "2847 ccb3e5e50b6d59c5", "4132 3d55e466b5bb9b92",
        "12036 be6d2be72513c752", "437444 d46b394dbb8475f9", "1303144 1740602b4bc8b760"}},
      {"thirteen custom races with their own pictures",
       BenchCustomRaces,
       {"20883 47a8985d5b08f077", "7291 f05a441514e5b26d", "2847 1e1605a8318333db", "4132 83f43227ff2c308e",
        "12036 59920a20d8531702", "437444 efedadb2520788c3", "1303144 78d5a80656a49f9f"}},
      {"long names and faulty pictures",
       LongNamesAndFaultyPictures,
       {"20877 a82c90c08a1fe253", "7291 1ba346686430aeef", "2847 411bf6dcd8787071", "4132 3f9efb9044356a46",
        "12036 ed19e8bf261f7d4a", "437444 f8f41daeb5bf48ff", "1303144 1740602b4bc8b760"}},
      {"a name without its zero",
       ANameWithoutItsZero,
       {"20863 751928e662e720f8", "7291 a8692ed34e92159b", "2847 ccb3e5e50b6d59c5", "4132 3d55e466b5bb9b92",
        "12036 be6d2be72513c752", "437444 d46b394dbb8475f9", "1303144 1740602b4bc8b760"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    test::SampleInstall install;
    c.set(install);
    ShowExportOutcome(install.ui, ExportRaceTable(install.session.ws, install.gameDir, install.session.races,
                                                  install.session.palettes, install.session.raceFolders));
    for (std::size_t i = 0; i < std::size(test::kSampleDataFiles); ++i) {
      EXPECT_EQ(ContentFingerprint(install.GameFile(test::kSampleDataFiles[i])), c.files[i])
          << test::kSampleDataFiles[i];
    }
  }
}

}  // namespace
}  // namespace vh
