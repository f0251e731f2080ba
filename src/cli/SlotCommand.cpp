#include <memory>
#include <ostream>
#include <string>

#include "base/FileKinds.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "cli/Commands.h"
#include "cli/GameSession.h"
#include "race/RaceFile.h"
#include "shell/SettingKeys.h"

namespace vh::cli {
namespace {

// The name to store: a file named from where vh runs by its full path; a bare
// name of a race file in the data directory as it is.
std::string StoredName(const Session& session, const std::string& file) {
  const auto here = ArgumentPath(file);
  if (IsRegularFile(here)) return PathToUtf8(here);
  return IsRegularFile(session.ws.Resolve(file)) ? NativePathText(file) : PathToUtf8(here);
}

void ChooseSlot(CliContext& context, std::size_t slotNumber, const std::string& file) {
  auto session = OpenInstalledSession(context, "Select Race");
  if (!session) return;
  // An old race file is converted onto the slot's record, as the desktop's slot button does.
  LoadSlotsQuietly(*session);
  const auto name = StoredName(*session, file);
  try {
    LoadRaceFile(session->ws.Resolve(name));
  } catch (const RaceFileError& error) {
    context.ui.Warn("Read Race", std::string("Error reading file ") + error.what());
    return;
  }
  const auto slot = slotNumber - 1;
  try {
    session->settings.Store(setting::Race(slot), name);
  } catch (const SettingsError& error) {
    context.ui.Warn("Select Race", error.what());
    return;
  }
  auto& record = session->races[slot];
  ReadRace(session->ws, name, record);  // converts a race file of an older layout
  context.out << RaceKey(slot) << " (" << kBuiltInRaceNames[slot] << "): " << name << "\n  "
              << FixedTextToString(record.RaceName) << "\n";
}

}  // namespace

void AddSlotCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("slot", "Choose the race file for slot N (1 to 13)");
  struct Options {
    std::size_t slot = 0;
    std::string file;
  };
  auto options = std::make_shared<Options>();
  command->add_option("N", options->slot, "The slot, 1 to 13 (settings key RaceN)")
      ->required()
      ->check(CLI::Range(1, 13));
  command->add_option("FILE", options->file, "The race file (.rac)")->required();
  command->callback([&context, options] { ChooseSlot(context, options->slot, options->file); });
}

}  // namespace vh::cli
