#include "shell/MainWindowCommands.h"

#include <exception>

#include "base/Files.h"
#include "game/DataPieces.h"
#include "game/GameDirectory.h"
#include "game/GameRestore.h"
#include "game/RaceExport.h"
#include "game/SavedGame.h"
#include "game/SavedGameBackup.h"
#include "race/RaceFile.h"
#include "shell/SettingKeys.h"

namespace vh {

FileDialogRequest SavedGameDialog(const std::string& folder) {
  return {"Open Saved Game", "MOO2 Saved Games (*.gam)|*.gam|All Files (*.*)|*.*", ".gam",
          folder.empty() ? "*.gam" : WithTrailingSeparator(folder) + "*.gam"};
}

void LoadRace(Session& session, std::size_t slot, const std::string& fileName, const DisplaySlot& display) {
  try {
    ReadRace(session.ws, fileName, session.races.at(slot));
    session.raceFolders.at(slot) = session.ws.Resolve(fileName).parent_path();
    if (display) display(slot);
  } catch (const std::exception&) {
    session.ws.ui.Warn("Load Race", "Error loading race file " + Quoted(fileName));
  }
}

void LoadAllRaces(Session& session, const DisplaySlot& display) {
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    LoadRace(session, slot, session.settings.Get(setting::Race(slot)), display);
  }
}

void SelectRace(Session& session, std::size_t slot, const DisplaySlot& display) {
  std::optional<std::string> chosen;
  try {
    chosen = session.ws.ui.OpenFile(OpenRaceRequest());
  } catch (const std::exception&) {
    return;  // a slot button reports nothing but ReadRace's own message
  }
  if (chosen) PutRaceInSlot(session, slot, *chosen, display);
}

void PutRaceInSlot(Session& session, std::size_t slot, const std::string& file, const DisplaySlot& display) {
  try {
    auto record = session.races.at(slot);
    ReadRace(session.ws, file, record);
    session.settings.Store(setting::Race(slot), file);
    session.races.at(slot) = record;
    session.raceFolders.at(slot) = session.ws.Resolve(file).parent_path();
    if (display) display(slot);
  } catch (const SettingsError& error) {
    session.ws.ui.Warn("Select Race", error.what());
  } catch (const std::exception&) {
    // A slot button reports nothing but ReadRace's own message.
  }
}

bool SetGameDirectory(Session& session) {
  const auto answer = session.ws.ui.PromptDirectory(std::string(kGameDirectoryTitle),
                                                    std::string(kGameDirectoryQuestion), session.gameDir);
  if (answer.empty()) return false;
  UseGameDirectory(session, answer);
  return true;
}

void UseGameDirectory(Session& session, const std::string& directory) {
  const auto gameDir = WithTrailingSeparator(directory);
  session.settings.Store(setting::kGameDir, gameDir);
  session.gameDir = gameDir;
}

void ExportRacesCommand(Session& session) {
  // The game directory may have changed since the start: the pieces follow it.
  MakeDataPieces(session.ws, session.gameDir);
  session.palettes = LoadPalette(session.ws);
  ExportRaces(session.ws, session.gameDir, session.races, session.palettes, session.raceFolders);
}

RaceFileSaved StoreSlotRaceFile(Session& session) {
  return [&session](std::size_t slot, const std::string& fileName) {
    session.settings.Store(setting::Race(slot), fileName);
  };
}

void ExtractRacesCommand(Session& session) {
  ExtractRacesCommand(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session));
}

bool ToggleNormalize(Session& session) {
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
  if (chosen) session.savedGameFolder = PathToUtf8(PathFromUtf8(*chosen).parent_path());
  return chosen;
}

}  // namespace

void ApplyToChosenSavedGame(Session& session) {
  const auto chosen = ChooseSavedGame(session);
  if (!chosen) return;
  ApplyToSavedGame(session.ws, *chosen, session.races, session.defaultTree, session.normalize);
}

void RestoreChosenSavedGame(Session& session) {
  const auto chosen = ChooseSavedGame(session);
  if (chosen) RestoreSavedGame(session.ws, *chosen);
}

void RestoreGameFilesCommand(Session& session) {
  auto& ui = session.ws.ui;
  const auto files = GameFilesWithBackups(session.gameDir);
  if (!files.empty()) {
    std::string list;
    for (const auto& file : files) list += "\n    " + file;
    const auto answer = ui.Message(MessageIcon::Question, "Restore Game Files",
                                   "Replace these game files in " + Quoted(session.gameDir) +
                                       " with the backups made before the first export?" + list,
                                   MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return;
  }
  HourglassScope hourglass(ui);
  RestoreGameFiles(session.ws, session.gameDir);
}

}  // namespace vh
