// Races as the main window, vh describe and a modder's library use them: the
// attribute summary and cost of the picks, the record to and from its bytes, and
// race files read and saved.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchData.h"
#include "race/Picks.h"
#include "race/RaceFile.h"
#include "race/RaceSummary.h"
#include "shell/RaceLibrary.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace {

constexpr int kRaces = 64;

const std::vector<vh::RaceRecord>& Races() {
  static const auto races = [] {
    std::vector<vh::RaceRecord> out;
    for (int n = 0; n < kRaces; ++n) out.push_back(vh::bench::LibraryRace(n));
    return out;
  }();
  return races;
}

const vh::RaceRecord& RaceOf(std::size_t i) { return Races()[i % kRaces]; }

void DescribePicks(benchmark::State& state) {
  std::size_t i = 0;
  std::int16_t score = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vh::DescribePicks(RaceOf(i++).Picks, score));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(DescribePicks);

void TotalCost(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vh::TotalCost(RaceOf(i++).Picks));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(TotalCost);

void SummarizeRace(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vh::SummarizeRace(RaceOf(i++)));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(SummarizeRace);

void EncodeRace(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vh::EncodeRace(RaceOf(i++)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * vh::kRaceRecordSize));
}
BENCHMARK(EncodeRace);

void DecodeRace(benchmark::State& state) {
  const auto bytes = vh::EncodeRace(RaceOf(0));
  for (auto _ : state) benchmark::DoNotOptimize(vh::DecodeRace(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * vh::kRaceRecordSize));
}
BENCHMARK(DecodeRace);

// Race files of a library in a directory of their own.
struct RaceFiles {
  vh::test::TempDir dir;
  vh::test::ScriptedUserInterface ui;
  vh::Workspace ws{ui, dir.path(), dir.path()};
  std::vector<std::string> names;
  RaceFiles() {
    for (int n = 0; n < kRaces; ++n) {
      names.push_back(std::to_string(n) + ".rac");
      dir.Write(names.back(), vh::EncodeRace(RaceOf(static_cast<std::size_t>(n))));
    }
  }
};

// What vh describe does per file.
void LoadRaceFile(benchmark::State& state) {
  const RaceFiles files;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vh::LoadRaceFile(files.dir / files.names[i++ % kRaces]));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(LoadRaceFile);

// What the main window does per slot.
void ReadRace(benchmark::State& state) {
  const RaceFiles files;
  std::size_t i = 0;
  vh::RaceRecord race;
  for (auto _ : state) {
    vh::ReadRace(files.ws, files.names[i++ % kRaces], race);
    benchmark::DoNotOptimize(race);
  }
  if (!files.ui.messages.empty()) state.SkipWithError("ReadRace warned");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(ReadRace);

// What the race designer does on "Save": the whole file replaced.
void SaveRace(benchmark::State& state) {
  RaceFiles files;
  std::size_t i = 0;
  auto race = RaceOf(0);
  bool saved = true;
  for (auto _ : state) saved = vh::SaveRace(files.ws, files.names[i++ % kRaces], race) && saved;
  if (!saved || !files.ui.messages.empty()) state.SkipWithError("SaveRace warned");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(SaveRace);

// What the race library's worker does with a folder: every file listed, read and made a row.
void ScanRaceLibrary(benchmark::State& state) {
  const RaceFiles files;
  vh::LibrarySources sources;
  sources.folders = {files.dir.path()};
  std::size_t rows = 0;
  for (auto _ : state) {
    vh::ScanRaceLibrary(sources, [&](vh::LibraryItem item) { rows += item.index() == 0 ? 1 : 0; });
  }
  if (rows != static_cast<std::size_t>(state.iterations()) * kRaces) state.SkipWithError("a file was not a race");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRaces);
}
BENCHMARK(ScanRaceLibrary);

// The library window's refresh after a batch: the filter and the sort over every row.
void VisibleRaces(benchmark::State& state) {
  vh::LibrarySources sources;
  std::vector<vh::LibraryRace> races;
  for (int n = 0; n < 10000; ++n) {
    races.push_back(
        vh::MakeLibraryRace("/library/r" + std::to_string(n) + ".rac", RaceOf(static_cast<std::size_t>(n)), sources));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(vh::VisibleRaces(races, "Telepathic", vh::LibraryColumn::Score, true));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(VisibleRaces);

}  // namespace
