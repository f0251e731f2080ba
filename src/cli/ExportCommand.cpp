#include <optional>
#include <stdexcept>
#include <string>

#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "game/GameDirectory.h"
#include "game/RaceExport.h"
#include "shell/MainWindowCommands.h"
#include "shell/Settings.h"
#include "shell/StartUpSteps.h"

namespace vh::cli {
namespace {

// The export reports its refusals and failures and returns nothing yet: until it
// returns its outcome, a warning it shows is taken for its failure.
class ExportWarnings final : public UserInterface {
 public:
  explicit ExportWarnings(UserInterface& ui) : ui_(ui) {}
  MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                        MessageButtons buttons) override {
    if (icon == MessageIcon::Warning) warned = true;
    return ui_.Message(icon, title, text, buttons);
  }
  std::string Prompt(const std::string& title, const std::string& text, const std::string& answer) override {
    return ui_.Prompt(title, text, answer);
  }
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override { return ui_.OpenFile(request); }
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override { return ui_.SaveFile(request); }
  void Hourglass(bool on) override { ui_.Hourglass(on); }
  void Status(const std::string& text) override { ui_.Status(text); }
  void Beep() override { ui_.Beep(); }
  bool warned = false;

 private:
  UserInterface& ui_;
};

// The export with what the desktop application has ready when its export button
// is pressed.
int PrepareAndExport(CliContext& context, Session& session) {
  try {
    if (!CheckGameFiles(session.ws, session.gameDir)) return kFailureStatus;  // the missing files were reported
    MakeDataPieces(session);
    LoadGamePalette(session);
  } catch (const Cancelled&) {
    return kCancelStatus;
  } catch (const std::runtime_error& error) {
    context.ui.Warn("Export", error.what());
    return kFailureStatus;
  }
  EnsureRacePictures(session);
  const bool loaded = LoadAllRaces(session);
  ExportWarnings watched(session.ws.ui);
  const auto writing = session.ws.Writing();
  ExportRaces(Workspace{watched, session.ws.dataDir, session.ws.workingDir, session.ws.lockWait}, session.gameDir,
              session.races, session.palettes, session.raceFolders);
  return StatusOf(loaded && !watched.warned);
}

}  // namespace

int ExportSlots(CliContext& context) {
  auto session = OpenInstalledSession(context, "Export", /*repairsExport=*/true);
  if (!session) return kFailureStatus;
  // The slots' keys are read once, and whatever a read stores back is written once.
  SettingsTransaction settings(session->settings);
  const int status = PrepareAndExport(context, *session);
  settings.Commit();
  return status;
}

}  // namespace vh::cli
