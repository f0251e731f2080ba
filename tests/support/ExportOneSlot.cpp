#include "support/ExportOneSlot.h"

#include <string>
#include <vector>

#include "base/FileError.h"
#include "game/ExportPlan.h"
#include "game/GameDirectory.h"
#include "game/RaceExport.h"

namespace vh::test {

void ExportRace(const Workspace& ws, const std::filesystem::path& gameDir, const Palettes& palettes, std::size_t n,
                const RaceRecord& record, const std::filesystem::path& raceFolder) {
  const GameDirectoryListing files(gameDir);
  std::vector<std::string> notWritten;
  for (const auto& write : PlanSlot(ws, files, palettes, n, record, raceFolder, notWritten)) {
    try {
      MakeGameFileWrite(write);
    } catch (const FileError& error) {
      throw ExportError(error.what());
    }
  }
}

}  // namespace vh::test
