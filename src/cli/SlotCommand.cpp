#include <filesystem>
#include <ostream>
#include <string>

#include "base/FileKinds.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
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

}  // namespace

int ChooseSlot(CliContext& context, std::size_t slotNumber, const std::string& file) {
  auto session = OpenInstalledSession(context, "Select Race");
  if (!session) return kFailureStatus;
  // An old race file is converted onto the slot's record, as the desktop's slot button does.
  LoadSlotsQuietly(*session);
  const auto name = StoredName(*session, file);
  // A relative name is looked for in two folders; a file in neither names both.
  const auto here = ArgumentPath(file);
  const auto inData = session->ws.Resolve(file);
  if (here != inData && !std::filesystem::exists(here) && !std::filesystem::exists(inData)) {
    context.ui.Warn("Read Race", "Error reading file " + Quoted(file) + ": neither " + Quoted(here) +
                                     " nor, in the data folder, " + Quoted(inData) + " exists");
    return kFailureStatus;
  }
  try {
    LoadRaceFile(session->ws.Resolve(name));
  } catch (const RaceFileError& error) {
    context.ui.Warn("Read Race", std::string("Error reading file ") + error.what());
    return kFailureStatus;
  }
  const auto slot = slotNumber - 1;
  session->settings.Store(setting::Race(slot), name);
  auto& record = session->races[slot];
  const bool read = ReadRace(session->ws, name, record);  // converts a race file of an older layout
  context.out << RaceKey(slot) << " (" << kBuiltInRaceNames[slot] << "): " << name << "\n  "
              << FixedTextToString(record.RaceName) << "\n";
  return StatusOf(read);
}

}  // namespace vh::cli
