// Writing the races of the thirteen slots into the game's data files, in
// place: names into "EStrings.lbx", and for each slot n its picks, home star,
// ruler and ship names at the fixed places of the tables, its small picture as
// record n + 32 of "races.lbx" and its large picture as record n + 15 of
// "racesel.lbx". "E&xport Races!" is ExportRaces.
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
#include "game/ExportPlan.h"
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

// Rebuilds "EStrings.lbx" from its first byte as "EStrings.1", the thirteen race
// names (each but the last followed by a zero byte) and "EStrings.2". The file is
// never shortened (it grows when the names are longer). Any failure is reported
// ("Export Names", "Error exporting race names" and its cause); a race name that
// fills its whole field is found before the file is touched. True when the names
// were written.
[[nodiscard]] bool ExportNames(const Workspace& ws, const std::filesystem::path& gameDir, const RaceTable& races);

// Backs up each data file that the export changes and that has no backup yet.
// False when a backup could not be made (it was reported).
[[nodiscard]] bool BackUpExportedFiles(const Workspace& ws, const std::filesystem::path& gameDir);

// "E&xport Races!": under the hourglass, with the status lines
// ("Exporting Names...", "Alkari (1/13)"):
// 1. refuses a slot that holds no race and a data file that is missing or
//    cannot be written, before any backup is made;
// 2. backs up the data files that have no backup yet;
// 3. computes the whole export (PlanExport), which refuses a backup that the
//    restore would refuse, a table too short, a damaged archive or a picture
//    that cannot be read;
// 4. records the export as under way in the data folder, and refuses the
//    export when that record cannot be written;
// 5. writes the game files, then removes the record.
// A refusal is reported ("ExportRace", "Nothing was exported: " and the file
// and cause) and nothing of the game's files has changed. A write that fails
// is reported naming the file and what to do; the record stays, so the next
// run offers to export again or restore. A complete export ends with a notice
// ("ExportRace") naming the game directory and the files written, as they are
// spelled there, and each part that was not written with its reason.
void ExportRaces(const Workspace& ws, const std::filesystem::path& gameDir, const RaceTable& races,
                 const Palettes& palettes, const RaceFolders& folders = {});

}  // namespace vh
