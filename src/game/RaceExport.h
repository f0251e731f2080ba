// Writing the races of the thirteen slots into the game's data files, in
// place: names into "EStrings.lbx", and for each slot n its picks, home star,
// ruler and ship names at the fixed places of the tables, its small picture as
// record n + 32 of "races.lbx" and its large picture as record n + 15 of
// "racesel.lbx". "E&xport Races!" is ExportRaces.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Workspace.h"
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

// A failure that stops the export; what() names the file.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Rebuilds "EStrings.lbx" from its first byte as "EStrings.1", the thirteen race
// names (each but the last followed by a zero byte) and "EStrings.2". The file is
// never shortened (it grows when the names are longer). Any failure is reported
// ("Export Names", "Error exporting race names"); a race name that fills its whole
// field is found before the file is touched. True when the names were written.
bool ExportNames(const Workspace& ws, const std::filesystem::path& gameDir, const RaceTable& races);

// Writes record into the game as race n (0 to 12): the four tables, then the
// small and the large picture. A custom picture (race/CustomPicture.h: a relative
// path from raceFolder, the folder of the race file; empty, the working
// directory) is mapped to the game palette and converted; the default picture is
// the game's own record, taken byte for byte from the archive's backup
// ("races.bak", "racesel.bak"), or, with no usable backup, the default bitmap
// converted. A custom picture that is missing is
// reported and the default used; a picture whose mapping or conversion failed is
// skipped. Throws ExportError for a table that cannot be written (a game file too
// short for the place is refused before anything is written to it) and for a
// bitmap that cannot be read; what was written before stays.
void ExportRace(const Workspace& ws, const std::filesystem::path& gameDir, const Palettes& palettes, std::size_t n,
                const RaceRecord& record, const std::filesystem::path& raceFolder = {});

// Backs up each data file that the export changes and that has no backup yet.
// False when a backup could not be made (it was reported).
bool BackUpExportedFiles(const Workspace& ws, const std::filesystem::path& gameDir);

// "E&xport Races!": under the hourglass, backs up the data files, then
// ExportNames and ExportRace for slots 0 to 12 in order, each showing its status
// line ("Exporting Names...", "Alkari (1/13)"). Nothing is written when a data
// file cannot be written (naming it and why), a backup cannot be made, a slot
// holds no race (an empty name: its race file was not read) or a table is too
// short for its places; a failure that ExportRace passes up stops the export
// there. A slot that holds no race is refused before any backup is made. Each is
// reported ("ExportRace") naming the file or the slot. A complete
// export ends with a notice ("ExportRace") naming the game directory and the
// files written, as they are spelled there. No scratch file is left behind.
void ExportRaces(const Workspace& ws, const std::filesystem::path& gameDir, const RaceTable& races,
                 const Palettes& palettes, const RaceFolders& folders = {});

}  // namespace vh
