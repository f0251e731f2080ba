/*
 * Plans one slot's export against a fresh listing of the game directory and writes it at once.
 */
#include "support/ExportOneSlot.h"

#include <string>
#include <vector>

#include "base/FileError.h"
#include "game/ExportPlan.h"
#include "game/GameDirectory.h"

namespace vh::test {

std::vector<ExportWarning> ExportOneSlot(const Workspace& ws, const std::filesystem::path& gameDir,
                                         const Palettes& palettes, std::size_t n, const RaceRecord& record,
                                         const std::filesystem::path& raceFolder) {
  std::vector<ExportWarning> warnings;
  // PlanSlot returns before the writing begins, so an exception from it comes before any write.
  MakeGameFileWrites(PlanSlot(ws, GameDirectoryListing(gameDir), palettes, n, record, raceFolder, warnings));
  return warnings;
}

}  // namespace vh::test
