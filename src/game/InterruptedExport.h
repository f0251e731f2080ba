// The record of an export or a restore under way. Each writes it into the data
// folder before its first change to a game file and removes it after its last,
// so a record that is there when the program starts tells of work that was
// interrupted (killed, a crash, the power gone): the game files may then hold
// old and new races mixed, and either exporting again or restoring the backups
// makes them whole.
// Format: docs/formats/export-underway.md
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Workspace.h"

namespace vh {

inline constexpr std::string_view kExportUnderwayRecord = "ExportUnderway.ini";
inline constexpr const char* kInterruptedExportTitle = "Interrupted Export";

// What was writing the game's files.
enum class GameWork { Export, Restore };

struct InterruptedExport {
  std::filesystem::path gameDir;     // the game directory it was writing
  std::vector<std::string> backups;  // the backups its files can be restored from, as on disk
  GameWork work = GameWork::Export;
};

// Writes the record of the game underway.gameDir (WriteRecordFile), in place of
// the one it had, keeping those of other games, and waits for the disk; throws
// FileError when it cannot be written.
void RecordExportUnderway(const Workspace& ws, const InterruptedExport& underway);

// Every record there, a game each; none when there is no record. A record that
// cannot be read still tells of work, in an unknown game directory.
std::vector<InterruptedExport> FindInterruptedWork(const Workspace& ws);
// The first of them.
std::optional<InterruptedExport> FindInterruptedExport(const Workspace& ws);

// Removes the record of the game (and one of an unknown game directory), and
// only that; false when it is still there afterwards.
[[nodiscard]] bool ForgetInterruptedExport(const Workspace& ws, const std::filesystem::path& gameDir);

// What the player is told of it: which directory, and what may be wrong there.
std::string InterruptedExportText(const InterruptedExport& underway);

}  // namespace vh
