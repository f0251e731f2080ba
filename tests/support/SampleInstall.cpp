/*
 * Builds the test fixtures around the sample game and checks races read from it. SampleGame writes
 * the game's files and remembers their bytes; SampleInstall then runs the start-up steps over them
 * through the shared session. ChangedDataFiles later compares the directory with the remembered
 * bytes.
 */
#include "support/SampleInstall.h"

#include <gtest/gtest.h>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/GameDirectory.h"
#include "game/SampleGame.h"
#include "shell/StartUpSteps.h"

namespace vh::test {

void ExpectSampleRace(const RaceRecord& record, int n) {
  const auto race = SampleGameRace(n);
  EXPECT_EQ(FixedTextToString(record.RaceName), race.name);
  EXPECT_EQ(record.Picks, race.picks);
  EXPECT_EQ(FixedTextToString(record.HomeworldName), race.homeStar);
  for (std::size_t r = 0; r < kUsedRulers; ++r) EXPECT_EQ(FixedTextToString(record.RulerNames[r]), race.rulers[r]);
  for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
    for (std::size_t s = 0; s < kUsedShips; ++s) EXPECT_EQ(FixedTextToString(record.ShipNames[c][s]), race.ships[c][s]);
  }
  EXPECT_EQ(record.Version, 952);
  EXPECT_EQ(record.Personality, 255);
  EXPECT_EQ(record.Objective, 255);
  EXPECT_EQ(record.SmallPicDefault, -1);
  EXPECT_EQ(record.LargePicDefault, -1);
  EXPECT_EQ(record.UseDefaultTree, 1);
}

// The class declares game before gameDir, so game is ready when its text is taken here.
SampleGame::SampleGame() : gameDir(DirectoryText(game)) {
  WriteSampleGame(game);
  for (auto& file : SampleGameFiles()) originals.emplace(file.name, std::move(file.bytes));
  std::filesystem::create_directories(data);
}

SampleInstall::SampleInstall() {
  RunFirstRun(session, PathToUtf8(game));
  ReadGameSettings(session);
  PrepareGameDirectory(session);
  MakeDataPieces(session);
  LoadGamePalette(session);
  EnsureRacePictures(session);
  // The start-up's own messages and statuses are dropped, so a test finds only what it causes.
  ui.messages.clear();
  ui.statuses.clear();
}

std::vector<std::string> SampleGame::ChangedDataFiles() const {
  std::vector<std::string> changed;
  for (const auto name : kSampleDataFiles) {
    // The lookup is unchecked: each listed name must be among the sample game's files.
    if (GameFile(name) != originals.find(name)->second) changed.emplace_back(name);
  }
  return changed;
}

}  // namespace vh::test
