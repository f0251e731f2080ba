// What the race designer does beyond its pick controls: the race name and
// homeworld stores, the technology tree choice, opening and saving race files,
// and the question asked before it closes. The window calls these; they talk
// to the user only through the workspace's user interface.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Workspace.h"
#include "race/RaceRecord.h"
#include "techtree/DefaultTechTree.h"

namespace vh {

// The most characters the boxes take, so that each field keeps its terminating zero.
inline constexpr int kRaceNameChars = static_cast<int>(kRaceNameWidth) - 1;    // 20
inline constexpr int kHomeworldChars = static_cast<int>(kHomeworldWidth) - 1;  // 15

// The text of a box written into its field, zeros after it to the field's end. A text
// that is too long is cut; one with a character without a Windows-1252 code is refused
// (false, field unchanged).
[[nodiscard]] bool StoreRaceName(RaceRecord& race, std::string_view text);
[[nodiscard]] bool StoreHomeworld(RaceRecord& race, std::string_view text);

// "Default Tech": the race uses the default tree, and a copy of it replaces the race's own.
void ChooseDefaultTree(RaceRecord& race, const TechTreeBlock& defaultTree);
// "Custom Tree..." chosen without opening the editor: only the flag changes.
void ChooseCustomTree(RaceRecord& race);
// "Custom Tree..." clicked with the mouse: the race's own tree is edited in the editor's tree.
void EditCustomTree(RaceRecord& race, TechTreeBlock& editorTree, const EditTechTree& edit);

// The designer's file dialog, for opening and for saving race files.
FileDialogRequest DesignerFileRequest(std::string initialName);

// "&Open...": the race file the user picks; none when the dialog is cancelled.
std::optional<std::string> AskRaceToOpen(UserInterface& ui);

// How a save chooses its file. The race's file is the one it was opened from or
// last saved to; a new race has none.
enum class SaveWay {
  Ask,         // "&Save...": the dialog proposes the race's file; for a new race the name
               // made from the race name, in the data folder (the folder the race library reads)
  AskForCopy,  // "Save &As...": the dialog proposes the name made from the race name, beside
               // the race's file (for a new race in the data folder)
  WriteBack,   // Ctrl+S: the race's file without a question; a new race as Ask
};

// The save dialog of a way that asks.
FileDialogRequest SaveRaceRequest(const Workspace& ws, const std::filesystem::path& raceFile,
                                  std::string_view raceNameText, SaveWay way);

// "&Save..." and its kin: without a first ruler name (then a first ship name) the
// user is told and shown that name dialog; without one afterwards nothing is saved.
// Then the race is saved where the way says (raceNameText is the race name box's
// text), and that file becomes the race's file. Its custom pictures move with it
// from raceFolder (race/CustomPicture.h), which then becomes the folder of the
// file. When the new file cannot name a picture where it lies, the user is offered
// copies of the pictures beside it (PictureCopies); without them nothing is saved.
// A failed save leaves the race, raceFolder, raceFile and the files as they were.
// True when the race was saved.
[[nodiscard]] bool SaveDesignerRace(const Workspace& ws, RaceRecord& race, std::filesystem::path& raceFolder,
                                    std::filesystem::path& raceFile, std::string_view raceNameText, SaveWay way,
                                    const std::function<void()>& showRulerNames,
                                    const std::function<void()>& showShipNames);

enum class CloseChoice { SaveThenClose, Close, StayOpen };
// "Close": "Do you want to save the current race before closing?", asked when the race
// differs from the one last opened or saved.
CloseChoice AskSaveBeforeClose(UserInterface& ui);

}  // namespace vh
