// What the main window's commands do, without the window: the window shows a
// slot's row through a DisplaySlot callback and hands every click to one of
// these. All of them work on the one Session of the run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "base/UserInterface.h"
#include "game/ExportOutcome.h"
#include "game/RaceExtraction.h"
#include "shell/Session.h"

namespace vh {

// Refreshes the row of a slot from the session's race table.
using DisplaySlot = std::function<void(std::size_t slot)>;

// The open-file dialog of "&Apply..." (SDialog), opening in the folder given;
// CDialog is OpenRaceRequest.
FileDialogRequest SavedGameDialog(const std::filesystem::path& folder);

// Reads the race file into the slot (ReadRace reports an unreadable file and keeps
// the record) and shows the slot. Any other failure is reported ("Load Race") and
// the row is left as it was. True when the race was read.
bool LoadRace(Session& session, std::size_t slot, const std::string& fileName, const DisplaySlot& display = {});

// Reloads every slot from the race file the settings name for it (key Race1 ... Race13).
// True when every race was read.
bool LoadAllRaces(Session& session, const DisplaySlot& display = {});

// What the settings hold now, another run's changes (vh slot, a second window)
// included: the game directory and the normalization flag where the settings
// name them, then every slot from its race file (LoadAllRaces).
void RereadSettings(Session& session, const DisplaySlot& display = {});

// A slot button: the race file chosen in CDialog goes into the slot, is shown, and
// its full path is stored for the slot. A file that cannot be read is reported
// (ReadRace) and changes neither the slot nor its key. Cancel
// changes nothing; a path the settings cannot store is reported ("Select Race")
// and the slot keeps its race; any other failure ends the command without a message.
void SelectRace(Session& session, std::size_t slot, const DisplaySlot& display);

// What a slot button does with the file chosen: the race library's "use in slot"
// and a race file dropped onto a slot row take this way too.
void PutRaceInSlot(Session& session, std::size_t slot, const std::string& file, const DisplaySlot& display);

// "Set &Game Directory...": the directory prompt with the current directory as its
// answer; the answer becomes the game directory (UseGameDirectory).
// An empty answer (Cancel) changes nothing. True when the directory changed. A
// directory that cannot be stored throws SettingsError and changes nothing.
bool SetGameDirectory(Session& session);

// The directory stored under GameDir, as text ending in the platform's separator,
// and made the session's. Throws SettingsError, changing nothing, when it cannot be stored.
void UseGameDirectory(Session& session, const std::filesystem::path& directory);

// The slots' races into the session's game directory (ExportRaceTable), with
// the data pieces and the palette the session has made for that directory (vh
// export prepares them as the desktop's start does). The caller shows the
// outcome (ShowExportOutcome).
[[nodiscard]] ExportOutcome ExportSlots(Session& session);

// "E&xport Races!": ExportSlots with the data pieces and the palette made again,
// since the game directory may have changed since the start (MakeDataPieces
// throws DataPieceError naming a game file that cannot give them).
[[nodiscard]] ExportOutcome ExportRacesCommand(Session& session);

// Before "E&xport Races!": when the slots' races give cautions (ExportCautions),
// they are shown with Export and Cancel. True when the export is to go ahead.
bool AskAboutExportCautions(Session& session);

// Points the settings key RaceN of each slot an extraction saves at its race file.
RaceFileSaved StoreSlotRaceFile(Session& session);

// "&Extract Races": every slot becomes the game's own race of its number, saved
// as a race file that its settings key names (ExtractGameRaces).
// When the game's files hold an export (SlotsHoldingAnExport), it names the
// slots and offers to restore the game files first (Restore First, Extract
// Anyway, Cancel). When race files that hold races of their own would be
// written over, it asks (Yes/No, naming them); No changes nothing.
void ExtractRacesIntoSlots(Session& session);

// "Race &Normalization": the flag turned off when on and on when off, then stored
// ("0" or "1"). Returns the new state. Throws SettingsError, the flag unchanged,
// when it cannot be stored.
bool ToggleNormalize(Session& session);

// "&Restore Game Files...": asks (Yes/No, naming the data files that have backups)
// and, on Yes, makes each of them identical to its backup again. The race table is
// not touched.
void RestoreGameFilesCommand(Session& session);

// "&Apply...": the saved game chosen in SDialog gets the slots' races. The dialog
// opens where saved games live, in the game directory, and after the first choice
// in the folder chosen last. Cancel ends the command; ApplyToSavedGame reports the outcome.
void ApplyToChosenSavedGame(Session& session);

// "Restore &Saved Game...": the saved game chosen in SDialog (opening as for
// "&Apply...") is put back as one of its copies holds it (RestoreSavedGame, which
// reports the outcome). The copies are offered from the newest on, each naming
// the file and the copy's time: Restore, Older Copy or Cancel, the oldest with
// Yes and No. Cancel or No ends the command.
void RestoreChosenSavedGame(Session& session);

}  // namespace vh
