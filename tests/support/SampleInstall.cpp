#include "support/SampleInstall.h"

#include "game/SampleGame.h"
#include "shell/Files.h"
#include "shell/StartUp.h"

namespace vh::test {

SampleInstall::SampleInstall() {
  WriteSampleGame(game);
  for (auto& file : SampleGameFiles()) originals.emplace(file.name, std::move(file.bytes));
  std::filesystem::create_directories(data);
  RunFirstRun(session, PathToUtf8(game));
  ReadGameSettings(session);
  PrepareGameDirectory(session);
  MakeDataPieces(session);
  LoadGamePalette(session);
  EnsureRacePictures(session);
  ui.messages.clear();
  ui.statuses.clear();
}

std::vector<std::string> SampleInstall::ChangedDataFiles() const {
  std::vector<std::string> changed;
  for (const auto name : kSampleDataFiles) {
    if (GameFile(name) != originals.find(name)->second) changed.emplace_back(name);
  }
  return changed;
}

}  // namespace vh::test
