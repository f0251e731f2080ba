// The start-up steps that do not need a window, in the order the desktop
// application's start-up and `vh init` call them:
//
//   IsInstalled ? - : RunFirstRun(AskGameDirectory())     first run
//   ReadGameSettings                                       game directory, normalization
//   PrepareGameDirectory                                   backups, CD copies, file check
//   MakeDataPieces                                         "EStrings.1", "EStrings.2", "lbPal.rgb"
//   LoadGamePalette                                        the shared palettes
//   EnsureRacePictures                                     the default race bitmaps
//   (status kReadingRaceFilesStatus; the main window loads)
//   LoadAllRaces (shell/MainWindowCommands.h)                      the thirteen slots
//   RepairInterruptedExport                                an export that was interrupted
//
// Each step shows its status line through the session's user interface. A
// failure a step does not handle is thrown; at start-up it ends the program
// after a message naming it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Cancelled.h"
#include "shell/Session.h"

namespace vh {

inline constexpr std::string_view kBackingUpStatus = "Backing up files...";
inline constexpr std::string_view kCopyingFromCdStatus = "Copying files from CD...";
inline constexpr std::string_view kLoadingPaletteStatus = "Loading MOO2 palette...";
inline constexpr std::string_view kExtractingPicturesStatus = "Extracting & converting race pics...";
inline constexpr std::string_view kReadingRaceFilesStatus = "Reading race files...";

// Whole-file writes of this run keep their pending copies in the data folder
// (KeepPendingWritesIn), and the writes a run before left unfinished are finished
// from theirs, each told ("Unfinished Writes": the files finished, or a warning
// naming a copy that cannot be finished, which stays), and the temporary files
// of whole-file writes that a run ended half-way left in the data folder and
// beside the settings file are removed. Run under the data folder's lock, before
// anything else is read. True when none was left unfinished.
bool FinishUnfinishedWrites(const Workspace& ws, const std::filesystem::path& settingsFile = {});

// Removes the temporary files that a run ended half-way left in the game
// directory (of its data files, backups and saved games), unless another run
// holds the directory's lock: they may be its own.
void RemoveGameDirectoryLeftovers(const std::filesystem::path& gameDir);

// True when the first-run set-up was done (settings Main/Installed non-zero).
bool IsInstalled(Session& session);

// A settings file that is there but cannot say that Varnex Holl is set up (it
// cannot be read, or holds no Installed key: damaged, or a first run that did not
// finish), named with the cause, so that the player is not told it was never set
// up. None for a missing file and one that is set up.
std::optional<std::string> DamagedSettingsText(const std::filesystem::path& file);

// What the start-up says when the first-run prompt is cancelled, before it ends.
inline constexpr std::string_view kNoGameDirectoryGiven =
    "Varnex Holl needs to know where Master of Orion II is installed, and no directory was given. Nothing was "
    "stored: start Varnex Holl again to give it.";

// The first-run prompt for the game directory ("MOO2 Directory"); the answer as given.
std::string AskGameDirectory(Session& session);

// The first run in the game directory: stores it as GameDir (UseGameDirectory),
// extracts the thirteen built-in races into race files and the settings, and only
// then sets Installed to 1. A directory that cannot be stored is thrown
// (SettingsError) before anything is changed; a failure of the extraction is
// thrown (GameTableError) and Installed stays as it was. True when every race file
// was saved.
bool RunFirstRun(Session& session, const std::filesystem::path& gameDir);

// The game directory (Main/GameDir) and the normalization flag (Options/Normalize)
// from the settings. Throws SettingsError for a flag that does not fit 16 bits, and
// for settings without a game directory: no other installation is ever taken instead.
void ReadGameSettings(Session& session);

// Asks for the directory first when it holds none of the data files (it has moved),
// then backs up the four data files, copies missing ones from the CD (asking for its
// path, or taking cdPath when given) and checks the seven required files until
// they are there, asking for the directory each time they are not (the answer is
// the game directory for this run only). Throws Cancelled when that is cancelled.
// True when every backup and copy was made and the files can be written (a
// failure was reported).
bool PrepareGameDirectory(Session& session, const std::optional<std::filesystem::path>& cdPath = std::nullopt);

// The missing data pieces from the installation (see game/DataPieces.h). Throws DataPieceError.
void MakeDataPieces(Session& session);

// Reads "lbPal.rgb" into the session's palettes. Throws FileError or PaletteError.
void LoadGamePalette(Session& session);

// For each game whose last export or restore was interrupted
// (game/InterruptedExport.h), tells the player and asks ("Interrupted Export"):
// Yes exports the slots' races into that game directory again, No restores its
// files from their backups, Cancel leaves them as they are (and the question
// comes again at the next start).
void RepairInterruptedExport(Session& session);

// Extracts the race pictures when RaceS0.bmp or RaceS12.bmp is missing from the
// data folder.
void EnsureRacePictures(Session& session);

}  // namespace vh
