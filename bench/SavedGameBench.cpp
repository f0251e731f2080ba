// "&Apply...": the slots' races into the sample game's saved game, in memory and
// as the whole file operation (read, update, replace).
#include <benchmark/benchmark.h>
#include <stdexcept>

#include <algorithm>

#include "base/FixedText.h"
#include "bench/BenchData.h"
#include "game/SampleGame.h"
#include "game/SavedGame.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace {

// The built-in races' names over races of the library, so that the saved game's players match their slots.
vh::RaceTable Slots() {
  vh::RaceTable races;
  for (std::size_t n = 0; n < races.size(); ++n) {
    races[n] = vh::bench::LibraryRace(static_cast<int>(n));
    if (!vh::SetFixedText(races[n].RaceName, vh::kBuiltInRaceNames[n]))
      throw std::runtime_error("a text that the field cannot hold");
  }
  return races;
}

vh::Bytes SampleSavedGame() {
  const auto files = vh::SampleGameFiles();
  return std::find_if(files.begin(), files.end(), [](const auto& file) { return file.name == "SAVE1.GAM"; })->bytes;
}

vh::TechTreeBlock DefaultTree() {
  vh::TechTreeBlock tree;
  tree.Status.fill(vh::kTechOnTree);
  for (std::size_t t = 0; t < tree.Status.size(); t += 5) tree.Status[t] = vh::kTechOffTree;
  return tree;
}

void UpdateSavedGame(benchmark::State& state) {
  const auto races = Slots();
  const auto tree = DefaultTree();
  auto game = SampleSavedGame();
  for (auto _ : state) {
    vh::UpdateSavedGame(game, races, tree, state.range(0) != 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(UpdateSavedGame)->ArgName("normalize")->Arg(0)->Arg(1);

void ApplyToSavedGame(benchmark::State& state) {
  const auto races = Slots();
  const auto tree = DefaultTree();
  vh::test::TempDir dir;
  vh::test::ScriptedUserInterface ui;
  const vh::Workspace ws{ui, dir.path(), dir.path()};
  dir.Write("SAVE1.GAM", SampleSavedGame());
  for (auto _ : state) vh::ApplyToSavedGame(ws, "SAVE1.GAM", races, tree, 1);
  if (ui.messages.size() != static_cast<std::size_t>(state.iterations()) ||
      ui.messages.back().icon != vh::MessageIcon::Information) {
    state.SkipWithError("Apply did not report success");
  }
}
BENCHMARK(ApplyToSavedGame);

}  // namespace
