/*
 * Does the start-up work around the main window: it clears up what an earlier run left half done,
 * sets the program up on its first run, and makes the game directory ready for use. The steps pass
 * their results on through the Session: the settings give it the game directory, the backup, copy
 * and picture steps work there, and the loaded palettes stay in it for later exports. Repairing an
 * interrupted export comes last because it exports the races the Session holds by then. Failures a
 * step can live with become a false result or a message; others leave as exceptions.
 */
#include "shell/StartUpSteps.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/AsciiCase.h"
#include "base/DataFolderLock.h"
#include "base/FileError.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "base/PendingWrites.h"
#include "base/TempFiles.h"
#include "game/DataPieces.h"
#include "game/GameDirectory.h"
#include "game/GameRestore.h"
#include "game/InstallSearch.h"
#include "game/InterruptedExport.h"
#include "game/RaceExport.h"
#include "game/RaceExtraction.h"
#include "game/SavedGameBackup.h"
#include "shell/MainWindowCommands.h"
#include "shell/SettingKeys.h"

namespace vh {
namespace {

// The user, except that every text prompt is answered with one given answer.
class AnsweringUserInterface : public UserInterface {
 public:
  AnsweringUserInterface(UserInterface& inner, std::string answer) : inner_(inner), answer_(std::move(answer)) {}

  MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                        MessageButtons buttons) override {
    return inner_.Message(icon, title, text, buttons);
  }
  // Ignores the title, the question and the suggested text, so code that prompts for a path gets
  // the given one without the player seeing a prompt.
  std::string Prompt(const std::string&, const std::string&, const std::string&) override { return answer_; }
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override { return inner_.OpenFile(request); }
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override { return inner_.SaveFile(request); }
  void Hourglass(bool on) override { inner_.Hourglass(on); }
  void Status(const std::string& text) override { inner_.Status(text); }
  void Beep() override { inner_.Beep(); }

 private:
  // Held by reference, so the wrapped interface must outlive this object.
  UserInterface& inner_;
  std::string answer_;
};

// True when no copy failed.
bool CopyFromCd(const Workspace& ws, const std::filesystem::path& gameDir) {
  bool copied = true;
  // The copy stands left of && so that it runs for each pair even after one has failed; with the
  // operands swapped, the first failure would skip the rest.
  for (const auto& pair : kCdGameFiles) copied = CopyCdFiles(ws, pair[0], pair[1], gameDir) && copied;
  return copied;
}

}  // namespace

bool FinishUnfinishedWrites(const Workspace& ws, const std::filesystem::path& settingsFile) {
  // The data folder is the program's own, as are the folders it keeps copies in;
  // a player's folders inside it are left alone.
  const auto any = [](std::string_view) { return true; };
  RemoveLeftoverTempFiles(ws.dataDir, any);
  for (const auto folder : {kSavedGameBackupFolder, kReplacedRacesFolder, kUnfinishedWritesFolder}) {
    RemoveLeftoverTempFiles(ws.dataDir / PathFromUtf8(folder), any, true);
  }
  // An empty path means the caller has no settings file to clear up after.
  if (!settingsFile.empty()) {
    const auto name = PathToUtf8(settingsFile.filename());
    // Unlike the data folder, this folder may hold other programs' files, so the filter accepts
    // the settings file's name alone.
    RemoveLeftoverTempFiles(settingsFile.parent_path(), [&](std::string_view file) { return file == name; });
  }
  KeepPendingWritesIn(ws.dataDir);
  const auto outcome = FinishPendingWrites(ws.dataDir);
  if (!outcome.finished.empty()) {
    std::string files;
    for (const auto& file : outcome.finished) files += (files.empty() ? "" : ", ") + Quoted(file);
    ws.ui.Inform("Unfinished Writes",
                 "A run that ended before it had finished writing these files left a whole copy of their new "
                 "content; they hold it now: " +
                     files);
  }
  for (const auto& text : outcome.setAside) ws.ui.Warn("Unfinished Writes", text);
  for (const auto& failure : outcome.failures) {
    ws.ui.Warn("Unfinished Writes", "An unfinished write cannot be finished: " + failure);
  }
  // Copies that were set aside are warned about above but do not make the result false; only
  // failures do.
  return outcome.failures.empty();
}

void RemoveGameDirectoryLeftovers(const std::filesystem::path& gameDir) {
  try {
    // A limit of zero means no waiting: when another run holds the lock, the constructor throws
    // and the catch below skips the removal. The lock is held until the try block ends, so it
    // covers the whole removal.
    const GameDirectoryLock lock(gameDir, LockWait{.limit = std::chrono::milliseconds(0)});
    RemoveLeftoverTempFiles(gameDir, [](std::string_view name) {
      const auto extension = PathToUtf8(PathFromUtf8(name).extension());
      return EqualsIgnoringCase(extension, ".lbx") || EqualsIgnoringCase(extension, ".bak") ||
             EqualsIgnoringCase(extension, ".gam");
    });
  } catch (const std::runtime_error&) {
    // Another run at work there, or no lock to be had: its files stay for a later run.
  }
}

// Get stores the value it returns, so after this call the Installed key exists even in a file that
// lacked it. DamagedSettingsText, which looks for that key, has to be asked before.
bool IsInstalled(Session& session) { return session.settings.Get(setting::kInstalled) != 0; }

std::optional<std::string> DamagedSettingsText(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file leaves ec clear and gives no text. When the check itself fails, ec is set and
  // the read below is tried, so that its error supplies the cause.
  if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
  try {
    // Read only to learn whether it can be read; the bytes are dropped.
    static_cast<void>(ReadFileBytes(file, kMaxSettingsSize));
  } catch (const FileError& error) {
    return "The settings file " + std::string(error.what()) + ".";
  }
  // HasIniKey only reads, so this question leaves the file as it was. The key counts whatever its
  // value, 0 included.
  if (Settings(file).HasIniKey(setting::kInstalled.section, setting::kInstalled.key)) return std::nullopt;
  return "The settings file " + Quoted(file) + " does not say that Varnex Holl is set up (it holds no key " +
         setting::kInstalled.key + " in section [" + std::string(setting::kInstalled.section) +
         "]): it is damaged, or the first run did not finish.";
}

std::string AskGameDirectory(Session& session) {
  return session.ws.ui.PromptDirectory(std::string(kGameDirectoryTitle), std::string(kGameDirectoryQuestion),
                                       DirectoryText(DefaultGameDirectory()));
}

bool RunFirstRun(Session& session, const std::filesystem::path& gameDir) {
  SettingsTransaction settings(session.settings);  // fifteen values, one write
  UseGameDirectory(session, gameDir);
  const bool extracted = ExtractRaces(session.ws, session.gameDir, session.races, StoreSlotRaceFile(session));
  // Reached only when the extraction did not throw. If it did, the transaction's destructor still
  // writes the values stored so far, but Installed keeps its old value. A race file that merely
  // could not be saved gives false and does not prevent this store.
  session.settings.Store(setting::kInstalled, 1);
  // Commit reports a failed write by throwing; left to the destructor, the same failure would be
  // dropped when no one could act on it.
  settings.Commit();
  return extracted;
}

void ReadGameSettings(Session& session) {
  // Another installation found in its place would take the player's races unasked.
  if (!session.settings.Has(setting::kGameDir)) {
    // Has is asked before any Get, because a Get would store its default as GameDir and the key
    // would then seem to have been set.
    throw SettingsError(Quoted(session.settings.path()) +
                        " names no game directory (GameDir in section [Main]): run 'vh init --game DIR' to set it");
  }
  session.gameDir = DirectoryFromText(session.settings.GetWhole(setting::kGameDir));
  session.normalize = session.settings.Get(setting::kNormalize);
  // Needs the game directory set above.
  RemoveGameDirectoryLeftovers(session.gameDir);
}

bool PrepareGameDirectory(Session& session, const std::optional<std::filesystem::path>& cdPath) {
  auto& ws = session.ws;
  // A directory with none of the data files has moved: no backup or CD copy is
  // tried there before the player has said where the game is now.
  while (!HoldsAnyGameFile(session.gameDir)) AskForGameDirectory(ws, session.gameDir);
  ws.ui.Status(std::string(kBackingUpStatus));
  bool prepared = true;
  // BackupFile stands first so that each file is tried even after an earlier backup failed.
  for (const auto name : kBackedUpGameFiles) prepared = BackupFile(ws, session.gameDir, name) && prepared;
  // The status says what is done: with every file there, nothing is copied.
  const bool copies = std::ranges::any_of(kCdGameFiles, [&](const auto& pair) {
    // One missing file in any pair is enough. The result decides only the status line; the copy
    // step below runs either way.
    return std::ranges::any_of(pair, [&](std::string_view name) { return !GameFileExists(session.gameDir, name); });
  });
  if (copies) ws.ui.Status(std::string(kCopyingFromCdStatus));
  if (cdPath) {
    AnsweringUserInterface answering(ws.ui, DirectoryText(*cdPath));
    // The copied Workspace differs from ws only in its user interface: the CD path prompt is
    // answered with cdPath, while messages and status lines still reach the player.
    prepared = CopyFromCd(Workspace{answering, ws.dataDir, ws.workingDir, ws.lockWait}, session.gameDir) && prepared;
  } else {
    prepared = CopyFromCd(ws, session.gameDir) && prepared;
  }
  GameFilesFound files;
  // The loop needs no body: the call in the condition does the asking, and its last result is kept
  // in files for the return below.
  while (!(files = FindGameFilesOrAsk(ws, session.gameDir))) {
  }
  return prepared && files.writable;
}

// Two arguments select the other overload, so this does not call itself.
void MakeDataPieces(Session& session) { MakeDataPieces(session.ws, session.gameDir); }

void LoadGamePalette(Session& session) {
  session.ws.ui.Status(std::string(kLoadingPaletteStatus));
  session.palettes = LoadPalette(session.ws);
}

namespace {

void RepairInterruptedWork(Session& session, const InterruptedExport& underway) {
  auto& ws = session.ws;
  const auto answer = ws.ui.Message(MessageIcon::Warning, kInterruptedExportTitle,
                                    InterruptedExportText(underway) +
                                        "\nYes exports the slots' races into the game again.  No restores the "
                                        "game's files from their backups.  Cancel leaves them as they are until "
                                        "the next start.",
                                    MessageButtons::YesNoCancel);
  // A record that names no directory is taken to concern the session's own.
  const auto gameDir = underway.gameDir.empty() ? session.gameDir : underway.gameDir;
  if (answer == MessageAnswer::Yes) {
    // The export below takes the palettes from the session, so the data pieces are made from this
    // game directory and the palettes loaded again first.
    MakeDataPieces(ws, gameDir);
    session.palettes = LoadPalette(ws);
    ShowExportOutcome(ws.ui, ExportRaceTable(ws, gameDir, session.races, session.palettes, session.raceFolders));
  } else if (answer == MessageAnswer::No) {
    // Cancel matches neither branch, so nothing is changed.
    RestoreGameFiles(ws, gameDir);
  }
}

}  // namespace

void RepairInterruptedExport(Session& session) {
  for (const auto& underway : FindInterruptedWork(session.ws)) RepairInterruptedWork(session, underway);
}

void EnsureRacePictures(Session& session) {
  const auto& ws = session.ws;
  const auto present = [&](std::size_t n) { return FileExists(PathToUtf8(ws.InDataDir(SmallDefaultBitmapName(n)))); };
  // The last and the first slot, 12 and 0 of thirteen, stand for the whole set; when either bitmap
  // is missing, the extraction runs.
  if (present(kSlotCount - 1) && present(0)) return;
  ws.ui.Status(std::string(kExtractingPicturesStatus));
  ExtractRacePictures(ws, session.gameDir);
}

}  // namespace vh
