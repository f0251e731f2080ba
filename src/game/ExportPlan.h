// Everything an export writes, computed before the first byte of a game file
// changes: the string file, each table as one block of all thirteen slots, and
// every picture mapped and converted in memory. Whatever would stop the export
// (a slot with no race, a file that cannot be written, a table too short, a
// damaged archive, a picture that cannot be read, a backup that could not be
// restored) stops it here, so that a refused export has changed nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "base/Workspace.h"
#include "game/ExportOutcome.h"
#include "lbx/PictureFiles.h"
#include "race/RaceTable.h"

namespace vh {

class GameDirectoryListing;

// A failure that stops the export before anything is written; what() names the file and the cause.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One write of the export: bytes at offset of a game file, in place.
struct GameFileWrite {
  std::filesystem::path file;
  std::uintmax_t offset = 0;
  Bytes bytes;
  bool mayGrow = false;  // the string file grows with longer names
};

struct ExportPlan {
  std::vector<GameFileWrite> writes;  // in the order they are made
  ExportOutcome outcome;              // complete once the writes are made, or refused (no writes)
};

// The bytes of "EStrings.lbx" with the thirteen slots' names: "EStrings.1", the
// names (each but the last followed by a zero byte), "EStrings.2". Throws
// GameTableError for a name that fills its whole field, ExportError for pieces
// that are missing or not those of the game's string file.
Bytes StringFileWithNames(const Workspace& ws, const RaceTable& races);

// The writes of slot n alone (its four table entries and two pictures), as
// PlanExport computes them; the failures it handles are added to warnings.
std::vector<GameFileWrite> PlanSlot(const Workspace& ws, const GameDirectoryListing& files, const Palettes& palettes,
                                    std::size_t n, const RaceRecord& record, const std::filesystem::path& raceFolder,
                                    std::vector<ExportWarning>& warnings);

// Throws ExportError when a slot holds no race (an empty name: its race file
// was not read), one of the game files the export writes is missing or cannot
// be written, a table is too short for the last slot, or a picture archive is
// no LBX archive of its size (naming the file and why); checked before the
// backups are made, so that a damaged file never becomes one.
void CheckExportable(const GameDirectoryListing& files, const RaceTable& races);

// The whole export of the race table into the game directory, after
// CheckExportable, with the backups there (BackUpExportedFiles), and with the
// status lines ("Exporting Names...", "Alkari (1/13)"). What the spelled-out
// procedures handle along the way goes into the outcome's warnings (ExportWarning):
// the export goes on without what they leave out. Whatever refuses the export
// gives a plan without writes whose outcome is refused, with the reason and the
// warnings before it.
ExportPlan PlanExport(const Workspace& ws, const GameDirectoryListing& files, const RaceTable& races,
                      const Palettes& palettes, const RaceFolders& folders);

// Makes the writes in their order, each run of writes into one file with the
// file opened once and then flushed to the disk. Throws FileError; the writes
// before the failing run are made.
void MakeGameFileWrites(std::span<const GameFileWrite> writes);

}  // namespace vh
