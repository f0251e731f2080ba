// Writing the races of the thirteen slots into the game's data files, in
// place: names into "EStrings.lbx", and for each slot n its picks, home star,
// ruler and ship names at the fixed places of the tables, its small picture as
// record n + 32 of "races.lbx" and its large picture as record n + 15 of
// "racesel.lbx". "E&xport Races!" is ExportRaceTable, which returns what it did
// (game/ExportOutcome.h) for the desktop and vh to show.
//
// The export is one transaction: everything is computed first (game/ExportPlan.h),
// every refusal comes before the first game file changes, and the record of an
// export under way (game/InterruptedExport.h) lets the next run repair one that
// was interrupted.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/Workspace.h"
#include "game/ExportOutcome.h"
#include "lbx/PictureFiles.h"
#include "race/RaceTable.h"

namespace vh {

// The pieces of the game's string file before and after the race names, in the working directory.
inline constexpr std::string_view kStringsHeadPiece = "EStrings.1";
inline constexpr std::string_view kStringsTailPiece = "EStrings.2";
inline constexpr std::size_t kStringsHeadSize = 16263;  // where the first race name starts

// The data files the export changes, each backed up before its first change.
inline constexpr std::array<std::string_view, 7> kExportedGameFiles = {
    "estrings.lbx", "racestuf.lbx", "starname.lbx", "racename.lbx", "shipname.lbx", "races.lbx", "racesel.lbx"};

inline constexpr std::string_view kExportingNamesStatus = "Exporting Names...";

// Backs up each data file that the export changes and that has no backup yet.
// False when a backup could not be made (it was reported).
[[nodiscard]] bool BackUpExportedFiles(const Workspace& ws, const std::filesystem::path& gameDir);

// The race table into the game directory, as "E&xport Races!" does it: under
// the hourglass, with the status lines ("Exporting Names...", "Alkari (1/13)"),
// it
// 1. refuses a slot that holds no race and a data file that is missing or
//    cannot be written, before any backup is made;
// 2. backs up the data files that have no backup yet;
// 3. computes the whole export (PlanExport), which refuses a backup that the
//    restore would refuse, a table too short, a damaged archive or a picture
//    that cannot be read;
// 4. records the export as under way in the data folder, and refuses the
//    export when that record cannot be written;
// 5. writes the game files, then removes the record.
// Refused, nothing of the game's files has changed; the outcome's reason names
// the file and the cause. Stopped (a write failed), the record stays, so the
// next run offers to export again or restore. Complete, the outcome names the
// files written, as they are spelled there; warnings tell of what was left out.
// Only a backup that cannot be made is told at once (BackupFile: "Backup").
[[nodiscard]] ExportOutcome ExportRaceTable(const Workspace& ws, const std::filesystem::path& gameDir,
                                            const RaceTable& races, const Palettes& palettes,
                                            const RaceFolders& folders = {});

}  // namespace vh
