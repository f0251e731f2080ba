/*
 * Carries out the main window's commands on the one Session, whose races, slotSources, raceFolders
 * and settings must stay in step for each slot. A slot is filled by LoadRace, from the file its
 * key names, or by PutRaceInSlot, which also stores the key. The export, extraction and saved-game
 * commands hand the session's table to the game code. A command that has a question for the player
 * asks it before it takes ws.Writing(), so the lock is not held while a dialog waits. Settings are
 * stored before the session fields that mirror them.
 */
#include "shell/MainWindowCommands.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "base/FileError.h"
#include "base/PathText.h"
#include "game/DataPieces.h"
#include "game/ExportCautions.h"
#include "game/ExportedSlots.h"
#include "game/GameDirectory.h"
#include "game/GameRestore.h"
#include "game/RaceExport.h"
#include "game/RaceExtraction.h"
#include "game/SavedGame.h"
#include "game/SavedGameBackup.h"
#include "race/RaceFile.h"
#include "shell/SettingKeys.h"

namespace vh {

FileDialogRequest SavedGameDialog(const std::filesystem::path& folder) {
  return {"Open Saved Game", "MOO2 Saved Games (*.gam)|*.gam|All Files (*.*)|*.*", ".gam",
          folder.empty() ? "*.gam" : DirectoryText(folder) + "*.gam"};
}

namespace {

// What RereadSettings compares to tell whether a slot's file is another or has changed. No file
// name gives the default source; a file whose time cannot be read gets the default time, so a
// missing file looks the same at each look and is not reported again and again.
SlotSource SourceOf(const Session& session, const std::string& fileName) {
  if (fileName.empty()) return {};
  std::error_code ec;
  const auto modified = std::filesystem::last_write_time(session.ws.Resolve(fileName), ec);
  return {fileName, ec ? std::filesystem::file_time_type{} : modified};
}

}  // namespace

bool LoadRace(Session& session, std::size_t slot, const std::string& fileName, const DisplaySlot& display) {
  // Noted before the reading and whatever its outcome, so that RereadSettings does not repeat the
  // report for a bad file that has stayed the same.
  session.slotSources.at(slot) = SourceOf(session, fileName);
  try {
    // Reads straight into the slot. A file that ReadRace reports as unreadable returns false
    // without an exception, so the folder is still set and the row still shown.
    const bool read = ReadRace(session.ws, fileName, session.races.at(slot));
    session.raceFolders.at(slot) = session.ws.Resolve(fileName).parent_path();
    if (display) display(slot);
    return read;
  } catch (const std::exception& error) {
    session.ws.ui.Warn("Load Race", "Error loading race file " + Quoted(fileName) + ": " + error.what());
    return false;
  }
}

bool LoadAllRaces(Session& session, const DisplaySlot& display) {
  std::array<std::string, kSlotCount> files;
  {
    const auto writing = session.ws.Writing();  // a key read for the first time is written with its default
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) files[slot] = session.settings.Get(setting::Race(slot));
  }
  // A race file that cannot be read is reported with the lock let go.
  bool loaded = true;
  // LoadRace stands on the left of the && so that it runs for each slot, even after an earlier one
  // has failed; the other way round the first failure would leave the later slots unread.
  for (std::size_t slot = 0; slot < kSlotCount; ++slot)
    loaded = LoadRace(session, slot, files[slot], display) && loaded;
  return loaded;
}

void RereadSettings(Session& session, const DisplaySlot& display) {
  std::array<std::string, kSlotCount> files;
  {
    const auto writing = session.ws.Writing();
    auto& settings = session.settings;
    // Asking Has first keeps the session's value when the key is missing; a bare Get would write
    // the key with its default.
    if (settings.Has(setting::kGameDir)) session.gameDir = DirectoryFromText(settings.GetWhole(setting::kGameDir));
    if (settings.Has(setting::kNormalize)) session.normalize = settings.Get(setting::kNormalize);
    // A key that is not there is not written by this reading: nothing was asked.
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      if (settings.Has(setting::Race(slot))) files[slot] = settings.Get(setting::Race(slot));
    }
  }
  // Only a slot whose file is another, or has changed, is read again (and reported).
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    // A slot without a key has an empty name here, which equals the default source. It is
    // therefore loaded again only if the slot had a file before.
    if (SourceOf(session, files[slot]) != session.slotSources[slot]) LoadRace(session, slot, files[slot], display);
  }
}

void SelectRace(Session& session, std::size_t slot, const DisplaySlot& display) {
  std::optional<std::string> chosen;
  try {
    auto request = OpenRaceRequest();
    request.title += " for Slot " + std::to_string(slot + 1) + " (" + std::string(kBuiltInRaceNames.at(slot)) + ")";
    chosen = session.ws.ui.OpenFile(request);
  } catch (const std::exception&) {
    return;  // a slot button reports nothing but ReadRace's own message
  }
  // Stands outside the try above, so the BusyError that PutRaceInSlot passes on reaches the window
  // and is not swallowed with the dialog's failures.
  if (chosen) PutRaceInSlot(session, slot, *chosen, display);
}

void PutRaceInSlot(Session& session, std::size_t slot, const std::string& file, const DisplaySlot& display) {
  try {
    // Works on a copy because a failed ReadRace may leave the record partly filled. The copy
    // starts from the slot's race, not from zeros, so a file in an older layout, which fills only
    // the parts it has, keeps the rest from the race that was there.
    auto record = session.races.at(slot);
    // A file that cannot be read is not stored either: the next start would find the slot empty.
    if (!ReadRace(session.ws, file, record)) return;
    {
      const auto writing = session.ws.Writing();
      // The one step here that the settings can refuse, so it comes before the session is touched:
      // when it throws, the slot keeps its race, folder and source.
      session.settings.Store(setting::Race(slot), file);
    }
    // Taken after ReadRace, which may have rewritten an old file in the current layout. The time
    // noted is then that of the converted file, and RereadSettings does not load it a second time.
    session.slotSources.at(slot) = SourceOf(session, file);
    session.races.at(slot) = record;
    session.raceFolders.at(slot) = session.ws.Resolve(file).parent_path();
    if (display) display(slot);
  } catch (const SettingsError& error) {
    session.ws.ui.Warn("Select Race", error.what());
  } catch (const BusyError&) {
    throw;  // the window says that nothing was stored
  } catch (const std::exception&) {
    // A slot button reports nothing but ReadRace's own message.
  }
}

bool SetGameDirectory(Session& session) {
  const auto answer = session.ws.ui.PromptDirectory(
      std::string(kGameDirectoryTitle), std::string(kGameDirectoryQuestion), DirectoryText(session.gameDir));
  if (answer.empty()) return false;
  const auto writing = session.ws.Writing();
  UseGameDirectory(session, DirectoryFromText(answer));
  return true;
}

void UseGameDirectory(Session& session, const std::filesystem::path& directory) {
  // Stored first: if Store throws, gameDir still names the directory that the settings hold.
  session.settings.Store(setting::kGameDir, DirectoryText(directory));
  session.gameDir = directory;
}

ExportOutcome ExportSlots(Session& session) {
  const auto writing = session.ws.Writing();
  return ExportRaceTable(session.ws, session.gameDir, session.races, session.palettes, session.raceFolders);
}

ExportOutcome ExportRacesCommand(Session& session) {
  // Held over all three steps, so that no other run writes between making the pieces and
  // exporting. ExportSlots takes Writing again inside this one, so Writing must allow nesting.
  const auto writing = session.ws.Writing();
  // If this throws, the session keeps its old palette and nothing is exported.
  MakeDataPieces(session.ws, session.gameDir);
  session.palettes = LoadPalette(session.ws);
  return ExportSlots(session);
}

bool AskAboutExportCautions(Session& session) {
  const auto cautions = ExportCautions(session.races);
  if (cautions.empty()) return true;
  std::string text = "Before the export, note:";
  for (const auto& caution : cautions) text += "\n    " + caution;
  // Only the Export button answers Yes; any other answer counts as a refusal.
  return session.ws.ui.Ask(MessageIcon::Warning, kExportTitle, text + "\n\nExport the races anyway?",
                           MessageButtons::YesNo, {"E&xport", "Cancel"}) == MessageAnswer::Yes;
}

RaceFileSaved StoreSlotRaceFile(Session& session) {
  // The callback holds the session by reference and must not outlive it. It only stores the key,
  // and leaves the lock and the commit to the command that runs the extraction.
  return [&session](std::size_t slot, const std::string& fileName) {
    session.settings.Store(setting::Race(slot), fileName);
  };
}

namespace {

// After an export the game's files hold the player's own races, which an
// extraction would read back stripped of what the game keeps no place for.
// False when the player cancels; a restore that fails ends the command too.
bool RestoreExportedRacesFirstOrAsk(Session& session) {
  std::vector<ExportedSlot> exported;
  try {
    exported = SlotsHoldingAnExport(session.gameDir);
  } catch (const std::runtime_error&) {
    return true;  // the extraction reports what cannot be read
  }
  if (exported.empty()) return true;
  const auto answer = session.ws.ui.Ask(
      MessageIcon::Warning, "Extract Races",
      ExportHeldText(exported) +
          " Extracted now, they would replace race files without their personality, objective, tree and own "
          "pictures. Restore the game files from their backups first?",
      MessageButtons::YesNoCancel, {"&Restore First", "&Extract Anyway"});
  // Three ways out: "Extract Anyway" is No and goes on without restoring, "Restore First" is Yes
  // and goes on only if the restore succeeds, and any other answer ends the command.
  if (answer == MessageAnswer::No) return true;
  if (answer != MessageAnswer::Yes) return false;
  const auto writing = session.ws.Writing();
  HourglassScope hourglass(session.ws.ui);
  return RestoreGameFiles(session.ws, session.gameDir);
}

}  // namespace

void ExtractRacesIntoSlots(Session& session) {
  auto& ui = session.ws.ui;
  if (!RestoreExportedRacesFirstOrAsk(session)) return;
  std::vector<std::string> changed;
  try {
    HourglassScope hourglass(ui);
    // If this throws, changed stays empty and the question below is skipped. The inner scope also
    // ends the hourglass before that question is shown.
    changed = RaceFilesExtractionWouldChange(session.ws, session.gameDir, session.races);
  } catch (const std::runtime_error&) {
    // The extraction itself reports what cannot be read.
  }
  if (!changed.empty()) {
    std::string list;
    for (const auto& file : changed) list += "\n    " + file;
    const auto answer = ui.Message(MessageIcon::Question, "Extract Races",
                                   "The game's own races will replace these race files, which hold races of their "
                                   "own; each is kept in " +
                                       Quoted(session.ws.workingDir / PathFromUtf8(kReplacedRacesFolder)) +
                                       " first. Extract the races?" + list,
                                   MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return;
  }
  // Taken only now, after both questions; the lock of a restore made first was let go when that
  // function returned.
  const auto writing = session.ws.Writing();
  SettingsTransaction settings(session.settings);  // thirteen slots, one write
  // Its callback stores the keys while the transaction is open, and Commit below writes them
  // together. An exception from here leaves the function before Commit is reached.
  ExtractGameRaces(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session));
  try {
    settings.Commit();
  } catch (const SettingsError& error) {
    session.ws.ui.Warn("Extract Races", error.what());
  }
}

bool ToggleNormalize(Session& session) {
  const auto writing = session.ws.Writing();
  // Any value other than 0 counts as on, so 1 becomes 0 and 0 becomes 1. The session takes the new
  // value only after Store has returned.
  const std::int16_t toggled = session.normalize != 0 ? 0 : 1;
  session.settings.Store(setting::kNormalize, toggled);
  session.normalize = toggled;
  return session.normalize != 0;
}

namespace {

// SDialog where saved games live: the game directory, or the folder of the last one chosen.
std::optional<std::string> ChooseSavedGame(Session& session) {
  const auto chosen = session.ws.ui.OpenFile(
      SavedGameDialog(session.savedGameFolder.empty() ? session.gameDir : session.savedGameFolder));
  // Remembered as soon as a file is chosen, whatever becomes of the command, and shared by
  // applying and restoring. Cancel leaves the folder as it was.
  if (chosen) session.savedGameFolder = PathFromUtf8(*chosen).parent_path();
  return chosen;
}

}  // namespace

void ApplyToChosenSavedGame(Session& session) {
  const auto chosen = ChooseSavedGame(session);
  if (!chosen) return;
  const auto writing = session.ws.Writing();
  ApplyToSavedGame(session.ws, *chosen, session.races, session.defaultTree, session.normalize);
}

namespace {

// From the newest copy on, each is offered until one is taken; the oldest with Yes
// and No alone. None when the player takes none.
std::optional<std::uint64_t> ChooseSavedGameCopyOrAsk(UserInterface& ui, const std::string& game,
                                                      const std::vector<SavedGameCopy>& copies) {
  // Relies on copies being ordered from oldest to newest, hence the reverse walk.
  for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
    // The number of copies still to come: with three copies it is 2, then 1, then 0. At 0 the
    // plain Yes/No question returns either way, so the return after the loop serves only an empty
    // list.
    const auto older = static_cast<std::size_t>(copies.rend() - copy - 1);
    const auto question = "Replace " + Quoted(game) + " with its copy from before the update of " + copy->takenAt + "?";
    if (older == 0) {
      const auto answer = ui.Message(MessageIcon::Question, kRestoreSavedGameTitle, question, MessageButtons::YesNo);
      return answer == MessageAnswer::Yes ? std::optional(copy->generation) : std::nullopt;
    }
    const auto answer = ui.Ask(MessageIcon::Question, kRestoreSavedGameTitle,
                               question + "\n\n" + std::to_string(older) +
                                   (older == 1 ? " older copy is" : " older copies are") + " kept too.",
                               MessageButtons::YesNoCancel, {"&Restore", "&Older Copy"});
    if (answer == MessageAnswer::Yes) return copy->generation;
    if (answer != MessageAnswer::No) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void RestoreChosenSavedGame(Session& session) {
  const auto chosen = ChooseSavedGame(session);
  if (!chosen) return;
  std::vector<SavedGameCopy> copies;
  try {
    copies = SavedGameCopies(session.ws, session.ws.Resolve(*chosen));
  } catch (const FileError&) {
    // RestoreSavedGame looks again and names the folder that cannot be read.
  }
  std::optional<std::uint64_t> generation;
  if (!copies.empty()) {
    generation = ChooseSavedGameCopyOrAsk(session.ws.ui, *chosen, copies);
    // An empty generation means two things. After a question it is the player's refusal and ends
    // the command here; without copies no question was asked, and it goes on to RestoreSavedGame,
    // which reports the outcome.
    if (!generation) return;
  }
  const auto writing = session.ws.Writing();
  RestoreSavedGame(session.ws, *chosen, generation);
}

void RestoreGameFilesCommand(Session& session) {
  auto& ui = session.ws.ui;
  const auto files = GameFilesWithBackups(session.gameDir);
  // Without backups there is nothing to confirm, so the question is skipped and RestoreGameFiles
  // is called all the same.
  if (!files.empty()) {
    std::string list;
    for (const auto& file : files) list += "\n    " + file;
    const auto answer = ui.Message(MessageIcon::Question, "Restore Game Files",
                                   "Replace these game files in " + Quoted(DirectoryText(session.gameDir)) +
                                       " with the backups made before the first export?" + list,
                                   MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return;
  }
  const auto writing = session.ws.Writing();
  HourglassScope hourglass(ui);
  RestoreGameFiles(session.ws, session.gameDir);
}

}  // namespace vh
