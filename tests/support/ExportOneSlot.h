// One slot's race written into the game on its own, without the backups, the
// checks of the whole export or its record: for the tests and benchmarks that
// look at what the export writes for one slot (the program exports all thirteen
// at once: game/RaceExport.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "base/Workspace.h"
#include "game/ExportOutcome.h"
#include "lbx/PictureFiles.h"
#include "race/RaceRecord.h"

namespace vh::test {

// Writes record into the game as race n (0 to 12) as the export plans it
// (PlanSlot): the four tables, then the small and the large picture, a custom
// one found from raceFolder (empty: the working directory). Returns the
// failures it handled, as the export would tell them. Throws ExportError as
// PlanSlot does, and FileError for a write that fails (what was written before
// stays).
std::vector<ExportWarning> ExportOneSlot(const Workspace& ws, const std::filesystem::path& gameDir,
                                         const Palettes& palettes, std::size_t n, const RaceRecord& record,
                                         const std::filesystem::path& raceFolder = {});

}  // namespace vh::test
