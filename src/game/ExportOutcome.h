// What an export of the race table did, as it returns it: whether it was
// refused, stopped or complete, the failures it handled along the way, what it
// wrote and what it left out. The export itself shows none of it; the desktop
// and vh show it once it has returned (ShowExportOutcome).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/UserInterface.h"

namespace vh {

// The title of the export's own messages.
inline constexpr const char* kExportTitle = "ExportRace";

enum class ExportEnding {
  Refused,   // stopped before any game file changed
  Stopped,   // a write failed: the game's files may hold old and new races mixed
  Complete,  // every write was made
};

// A failure the export handled and went on, as the operation that met it
// tells it: a custom picture that is missing ("ExportRace": the default is
// used), race names that cannot be written ("Export Names"), a picture that
// cannot be mapped, converted or put in its record ("MapPalette", "Bmp2LB",
// "LBXport").
struct ExportWarning {
  std::string title;
  std::string text;
  std::string leftOut{};  // the part not written because of it ("the small picture of slot 3"); empty: none
};

struct ExportOutcome {
  ExportEnding ending = ExportEnding::Complete;
  std::string reason{};                     // refused or stopped: the file and the cause
  std::filesystem::path gameDir{};          // the game directory written
  std::vector<ExportWarning> warnings{};    // in the order they arose
  std::vector<std::string> writtenFiles{};  // complete: the game files written, as spelled on disk
  std::vector<std::string> backups{};       // the backups the game's files can be restored from, as on disk

  // Each part left out, with its reason: "the race names (Error exporting race names: ...)".
  std::vector<std::string> NotWritten() const;
};

// The outcome ended early (refused or stopped) for the reason given: its
// warnings stay, and it names no file as written.
ExportOutcome EndedEarly(ExportOutcome outcome, ExportEnding ending, std::string reason);

// What the player is told of an outcome: each warning once in its order, then
// for a refusal "Nothing was exported: " and the reason, for a stop the reason
// and what to do, and for a complete export the notice ("ExportRace", the
// information icon) naming the game directory, the files written and each part
// not written with its reason.
void ShowExportOutcome(UserInterface& ui, const ExportOutcome& outcome);

}  // namespace vh
