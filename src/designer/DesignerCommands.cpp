#include "designer/DesignerCommands.h"

#include "base/Files.h"
#include "designer/BoxText.h"
#include "race/CustomPicture.h"
#include "race/RaceFile.h"

namespace vh {

bool StoreRaceName(RaceRecord& race, std::string_view text) {
  return StoreBoxText(race.RaceName, kRaceNameChars, text);
}

bool StoreHomeworld(RaceRecord& race, std::string_view text) {
  return StoreBoxText(race.HomeworldName, kHomeworldChars, text);
}

void ChooseDefaultTree(RaceRecord& race, const TechTreeBlock& defaultTree) {
  race.UseDefaultTree = kUsesDefaultTree;
  race.CustomTree = defaultTree;
}

void ChooseCustomTree(RaceRecord& race) { race.UseDefaultTree = kUsesCustomTree; }

void EditCustomTree(RaceRecord& race, TechTreeBlock& editorTree, const EditTechTree& edit) {
  ChooseCustomTree(race);
  editorTree = race.CustomTree;
  if (edit) edit(editorTree);
  race.CustomTree = editorTree;
}

FileDialogRequest DesignerFileRequest(std::string initialName) {
  return {"", "MOO2 Races (*.rac)|*.rac|All Files (*.*)|*.*", std::string(kRaceFileExtension), std::move(initialName)};
}

std::optional<std::string> AskRaceToOpen(UserInterface& ui) {
  return ui.OpenFile(DesignerFileRequest(std::string(kAnyRaceFile)));
}

bool SaveDesignerRace(const Workspace& ws, RaceRecord& race, std::filesystem::path& raceFolder,
                      std::string_view raceNameText, const std::function<void()>& showRulerNames,
                      const std::function<void()>& showShipNames) {
  if (race.RulerNames[0][0] == 0) {
    ws.ui.Warn("Enter Ruler Names", "There are currently no ruler names associated with this race!");
    showRulerNames();
    if (race.RulerNames[0][0] == 0) return false;
  }
  if (race.ShipNames[0][0][0] == 0) {
    ws.ui.Warn("Enter Ship Names", "There are currently no ship names associated with this race!");
    showShipNames();
    if (race.ShipNames[0][0][0] == 0) return false;
  }
  const auto path = ws.ui.SaveFile(DesignerFileRequest(RaceFileName(raceNameText)));
  if (!path) return false;
  const auto folder = ws.Resolve(*path).parent_path();
  if (!MovePicturePaths(race, raceFolder, folder)) {
    ws.ui.Warn("Picture Importer", "A picture of this race lies where a race file in " + Quoted(folder) +
                                       " cannot name it (a path longer than 256 characters, or with characters a "
                                       "race file cannot hold); the race was not saved.");
    return false;
  }
  raceFolder = folder;
  return SaveRace(ws, *path, race);
}

CloseChoice AskSaveBeforeClose(UserInterface& ui) {
  switch (ui.Message(MessageIcon::None, "Save Race?", "Do you want to save the current race before closing?",
                     MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      return CloseChoice::SaveThenClose;
    case MessageAnswer::No:
      return CloseChoice::Close;
    default:
      return CloseChoice::StayOpen;
  }
}

}  // namespace vh
