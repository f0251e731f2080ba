/*
 * Turns the outcome of an export into messages for the player. The warnings are shown first, then
 * one closing message chosen by the ending, and only the notice of a complete export is
 * informational. EndedEarly prepares an outcome for the two endings that fall short.
 */
#include "game/ExportOutcome.h"

#include <string_view>
#include <utility>

#include "base/PathText.h"
#include "base/TextJoin.h"

namespace vh {
namespace {

std::string StopText(const ExportOutcome& outcome) {
  return "The export stopped: " + outcome.reason + "\nThe game's files in " + Quoted(DirectoryText(outcome.gameDir)) +
         " may now hold old and new races mixed: export again, or restore them from their backups.";
}

std::string Notice(const ExportOutcome& outcome) {
  auto text = "The races of the 13 slots were written into " + Quoted(DirectoryText(outcome.gameDir)) + ": " +
              Join(outcome.writtenFiles, ", ") + ".";
  if (const auto notWritten = outcome.NotWritten(); !notWritten.empty()) {
    text += "\nNot written: " + Join(notWritten, "; ") + ".";
  }
  return text;
}

}  // namespace

std::vector<std::string> ExportOutcome::NotWritten() const {
  std::vector<std::string> parts;
  for (const auto& warning : warnings) {
    // A warning with nothing left out, such as a missing custom picture replaced by the default,
    // is shown on its own but does not belong in this list.
    if (!warning.leftOut.empty()) parts.push_back(warning.leftOut + " (" + warning.text + ")");
  }
  return parts;
}

ExportOutcome EndedEarly(ExportOutcome outcome, ExportEnding ending, std::string reason) {
  outcome.ending = ending;
  outcome.reason = std::move(reason);
  // Planning notes file names before anything is written, so a later refusal would otherwise leave
  // names of untouched files here.
  outcome.writtenFiles.clear();
  return outcome;
}

void ShowExportOutcome(UserInterface& ui, const ExportOutcome& outcome) {
  for (const auto& warning : outcome.warnings) ui.Warn(warning.title, warning.text);
  switch (outcome.ending) {
    case ExportEnding::Refused:
      return ui.Warn(kExportTitle, "Nothing was exported: " + outcome.reason);
    case ExportEnding::Stopped:
      return ui.Warn(kExportTitle, StopText(outcome));
    case ExportEnding::Complete:
      return ui.Inform(kExportTitle, Notice(outcome));
  }
}

}  // namespace vh
