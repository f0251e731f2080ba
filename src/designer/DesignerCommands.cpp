/*
 * Applies the designer's commands to a race record owned by the caller, and runs the dialogs for
 * opening, saving and closing. Saving is the long path: the first names are demanded, a target is
 * chosen, the picture paths are moved or the pictures copied, and the race file is written after
 * that. The caller's folder and file change only once that write has succeeded, so they keep
 * describing the last good save.
 */
#include "designer/DesignerCommands.h"

#include "base/FixedText.h"
#include "base/PathText.h"
#include "designer/PictureCopies.h"
#include "race/CustomPicture.h"
#include "race/RaceFile.h"

namespace vh {

bool StoreRaceName(RaceRecord& race, std::string_view text) {
  return SetFixedText(race.RaceName, text, kRaceNameChars);
}

bool StoreHomeworld(RaceRecord& race, std::string_view text) {
  return SetFixedText(race.HomeworldName, text, kHomeworldChars);
}

// The race's own tree is overwritten, so a later ChooseCustomTree, which flips only the flag,
// starts from the default tree and not from earlier edits.
void ChooseDefaultTree(RaceRecord& race, const TechTreeBlock& defaultTree) {
  race.UseDefaultTree = kUsesDefaultTree;
  race.CustomTree = defaultTree;
}

void ChooseCustomTree(RaceRecord& race) { race.UseDefaultTree = kUsesCustomTree; }

// The shared editor tree is loaded from the race first, since it may still hold another race's
// tree. With an empty edit function the tree goes round unchanged, but the flag still says custom.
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

FileDialogRequest SaveRaceRequest(const Workspace& ws, const std::filesystem::path& raceFile,
                                  std::string_view raceNameText, SaveWay way) {
  // A new race has no folder of its own, so the way makes no difference here.
  if (raceFile.empty()) {
    auto request = DesignerFileRequest(RaceFileName(raceNameText));
    request.folder = PathToUtf8(ws.dataDir);
    return request;
  }
  auto request =
      DesignerFileRequest(way == SaveWay::AskForCopy ? RaceFileName(raceNameText) : PathToUtf8(raceFile.filename()));
  request.folder = PathToUtf8(raceFile.parent_path());
  return request;
}

bool SaveDesignerRace(const Workspace& ws, RaceRecord& race, std::filesystem::path& raceFolder,
                      std::filesystem::path& raceFile, std::string_view raceNameText, SaveWay way,
                      const std::function<void()>& showRulerNames, const std::function<void()>& showShipNames) {
  if (race.RulerNames[0][0] == 0) {
    ws.ui.Warn("Enter Ruler Names", "There are currently no ruler names associated with this race!");
    showRulerNames();
    // Checked again because the user may leave the dialog without giving a name.
    if (race.RulerNames[0][0] == 0) return false;
  }
  if (race.ShipNames[0][0][0] == 0) {
    ws.ui.Warn("Enter Ship Names", "There are currently no ship names associated with this race!");
    showShipNames();
    if (race.ShipNames[0][0][0] == 0) return false;
  }
  // WriteBack without a race file falls through to the dialog.
  const auto path = way == SaveWay::WriteBack && !raceFile.empty()
                        ? std::optional(PathToUtf8(raceFile))
                        : ws.ui.SaveFile(SaveRaceRequest(ws, raceFile, raceNameText, way));
  if (!path) return false;
  const auto target = ws.Resolve(*path);
  const auto folder = target.parent_path();
  // Taken after the name dialogs, so names entered there survive a failed save while changed
  // picture paths are undone.
  const auto before = race;
  const bool named = MovePicturePaths(race, raceFolder, folder);
  if (!named && ws.ui.Message(MessageIcon::Question, "Save Race",
                              "A picture of this race lies where a race file in " + Quoted(folder) +
                                  " cannot name it (a path longer than 256 characters, or with characters a race "
                                  "file cannot hold).\n\nCopy the race's pictures into that folder, beside the race "
                                  "file? (No saves nothing.)",
                              MessageButtons::YesNo) != MessageAnswer::Yes) {
    return false;
  }
  // Pictures lie beside their race file, named relative to it, so that the folder can be shared as a whole.
  std::optional<PictureCopies> copies;
  try {
    // After a successful move the paths are already relative to the new folder; otherwise they
    // still count from the old one.
    copies.emplace(race, named ? folder : raceFolder, folder, PathToUtf8(target.stem()));
  } catch (const std::exception& error) {
    race = before;
    ws.ui.Warn("Save Race",
               std::string("The race's pictures could not be copied: ") + error.what() + "; the race was not saved.");
    return false;
  }
  if (!SaveRace(ws, *path, race)) {
    // The copies were made for this save alone, and the restored record no longer refers to them.
    copies->Remove();
    race = before;
    return false;
  }
  raceFolder = folder;
  raceFile = target;
  return true;
}

CloseChoice AskSaveBeforeClose(UserInterface& ui) {
  switch (ui.Message(MessageIcon::None, "Save Race?", "Do you want to save the current race before closing?",
                     MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      return CloseChoice::SaveThenClose;
    case MessageAnswer::No:
      return CloseChoice::Close;
    // Cancel, or an answer that is neither Yes nor No, keeps the designer open.
    default:
      return CloseChoice::StayOpen;
  }
}

}  // namespace vh
