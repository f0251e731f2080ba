// Reading the game's built-in races out of its data files: into race records
// and race files (ReadGameRace, ExtractRaces), and the race pictures into the
// default bitmaps RaceS<n>.bmp and RaceL<n>.bmp of the data folder
// (ExtractRacePictures).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Workspace.h"
#include "race/RaceRecord.h"
#include "race/RaceTable.h"

namespace vh {

inline constexpr std::string_view kExtractingRacesStatus = "Extracting Races...";
// The folder of the working directory where the extraction keeps a player's race
// file before it writes the game's race over it.
inline constexpr std::string_view kReplacedRacesFolder = "Replaced Races";

// The default race bitmaps of slot n in the data folder: "RaceS<n>.bmp", "RaceL<n>.bmp".
std::string SmallDefaultBitmapName(std::size_t n);
std::string LargeDefaultBitmapName(std::size_t n);

// Fills the fields of record that the game's tables hold with built-in race n
// (0 to 12) of the game directory, and sets Version 952, no personality or
// objective chosen, default pictures, the default tree. Every other byte of the
// record keeps its value. Throws GameTableError naming the file when a data file
// cannot be read or does not hold the race; the record is then partly filled.
void ReadGameRace(const std::filesystem::path& gameDir, std::size_t n, RaceRecord& record);

// Told of each race file the extraction has saved, so that the caller can point
// the slot's settings key RaceN at it.
using RaceFileSaved = std::function<void(std::size_t slot, const std::string& fileName)>;

// name, or, when an earlier slot of the same extraction has it (letter case
// aside), the next free name of the same form: the stem cut so that a number 2,
// 3, ... fits within its 8 characters ("Federati.rac", then "Federat2.rac").
// taken holds the names given so far, in lower case.
std::string NextFreeRaceFileName(const std::string& name, const std::set<std::string>& taken);

// The race files an extraction of these records gives the thirteen slots, each its own.
std::vector<std::string> ExtractedRaceFileNames(const RaceTable& races);

// The race files (full paths) that an extraction would write over while they hold
// something else: a player's edits. Reads the game; throws GameTableError as ReadGameRace.
std::vector<std::string> RaceFilesExtractionWouldChange(const Workspace& ws, const std::filesystem::path& gameDir,
                                                        const RaceTable& races);

// Replaces every slot of the race table with the game's built-in race of the
// same number, saves each as a race file named after the race in the working
// directory (ExtractedRaceFileNames: no two slots share a file) and tells saved
// of it. An existing file of that name is overwritten, but when it holds
// something else it is first kept in the "Replaced Races" folder, named after it
// and the time; a file that cannot be kept is not replaced (FileError, the
// extraction ends there). Each slot's record is filled as the slot holds it, so
// the bytes the game's tables do not hold (its tree, its pictures) stay. Shows
// "Extracting Races..." as the status, and, when race files were there before,
// which ones were replaced and where the old ones were kept ("Extract Races"),
// also after a failure. A failure to read the game (GameTableError) ends the
// extraction at that slot and is passed on; the slots and files already done stay.
// True when every race file was saved (a file that was not has been reported).
bool ExtractRaces(const Workspace& ws, const std::filesystem::path& gameDir, RaceTable& races,
                  const RaceFileSaved& saved);

// ExtractRaces under the hourglass; a failure it passes up is reported ("Extract
// Races") and the slots already replaced stay. True when every race was extracted.
bool ExtractGameRaces(const Workspace& ws, const std::filesystem::path& gameDir, RaceTable& races,
                      const RaceFileSaved& saved);

// Writes the small and large picture of each of the thirteen races as the default
// bitmaps into the data folder, replacing older ones. A picture that
// fails is reported (by ExtractLbxRecordToFile, ConvertPictureToBitmap, or "Extract Race Pictures") and the
// extraction goes on with the next; no temporary file is left behind. True when
// all twenty-six were written.
bool ExtractRacePictures(const Workspace& ws, const std::filesystem::path& gameDir);

}  // namespace vh
