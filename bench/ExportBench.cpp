// One slot of "E&xport Races!" into the sample game: the four tables and both
// pictures, with pictures of the race's own (mapped and converted) and with the
// game's own (taken back from the archives' backups).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "bench/BenchData.h"
#include "game/RaceExport.h"
#include "game/SampleGame.h"
#include "support/ExportOneSlot.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace {

// Members are initialised in declaration order before the constructor body runs: dir comes first
// because game and data are paths inside it, and ws follows the ui and data it is built from.
struct ExportSetUp {
  ExportSetUp() {
    vh::WriteSampleGame(game);
    std::filesystem::create_directories(data);
    // The backup has to precede the first export, while the files still hold the game's own
    // pictures, which the run with custom 0 takes back.
    if (!vh::BackUpExportedFiles(ws, game)) throw std::runtime_error("the sample game could not be backed up");
  }
  vh::test::TempDir dir;
  vh::test::ScriptedUserInterface ui;
  std::filesystem::path game = dir / "game";
  std::filesystem::path data = dir / "data";
  vh::Workspace ws{ui, data, data};
  vh::Palettes palettes{vh::SamplePalette(), vh::ToGamePalette(vh::SamplePalette())};
};

// The record stores only the paths of the two bitmaps, so the files in setUp.dir must stay in
// place for as long as the race is exported.
vh::RaceRecord CustomRace(const ExportSetUp& setUp, int n) {
  auto race = vh::bench::LibraryRace(n);
  race.SmallPicDefault = vh::kCustomPicture;
  race.LargePicDefault = vh::kCustomPicture;
  const auto small = setUp.dir.Write("small.bmp", vh::bench::PlayerBitmap(n, false));
  const auto large = setUp.dir.Write("large.bmp", vh::bench::PlayerBitmap(n, true));
  // Fails when the temporary directory's path is too long for the record's fixed field.
  if (!vh::SetPaddedText(race.SmallPicPath, vh::PathToUtf8(small)))
    throw std::runtime_error("a text that the field cannot hold");
  if (!vh::SetPaddedText(race.LargePicPath, vh::PathToUtf8(large)))
    throw std::runtime_error("a text that the field cannot hold");
  return race;
}

void ExportOneSlot(benchmark::State& state) {
  const ExportSetUp setUp;
  const bool custom = state.range(0) != 0;
  // Both cases export race 4 into slot 4, so their timings differ only by the pictures.
  const auto race = custom ? CustomRace(setUp, 4) : vh::bench::LibraryRace(4);
  std::vector<vh::ExportWarning> warnings;
  // Set-up stays outside the timed loop; each pass exports over the previous one's result and
  // replaces warnings.
  for (auto _ : state) warnings = vh::test::ExportOneSlot(setUp.ws, setUp.game, setUp.palettes, 4, race);
  if (!warnings.empty() || !setUp.ui.messages.empty()) state.SkipWithError("ExportOneSlot reported a failure");
}
BENCHMARK(ExportOneSlot)->ArgName("custom")->Arg(1)->Arg(0);

}  // namespace
