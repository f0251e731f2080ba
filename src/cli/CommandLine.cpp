/*
 * Builds the parser in two parts: program-wide options that write into the context, and the
 * commands, each given the same context by reference. A command's handler runs after the
 * program-wide options have been stored, so it sees the folder, settings file and waiting time
 * asked for. The context must therefore outlive the parsing.
 */
#include "cli/CommandLine.h"

#include <chrono>
#include <string>

#include "base/ProgramInfo.h"
#include "cli/GameSession.h"

namespace vh::cli {

void DefineCommandLine(CLI::App& app, CliContext& context) {
  app.name("vh");
  app.description("vh: design Master of Orion II races and write them into the game");
  app.set_version_flag("--version", std::string("vh ") + kProgramVersion, "Print the program's version and exit");
  // Exactly one command a run: without one, parsing fails and no handler runs.
  app.require_subcommand(1);
  app.add_option_function<std::string>(
         "--settings", [&context](const std::string& file) { context.settingsPath = ArgumentPath(file); },
         "Another settings file than the user's MOO2VxHl.ini")
      ->type_name("FILE");
  app.add_option_function<std::string>(
         "--data", [&context](const std::string& dir) { context.dataDir = ArgumentPath(dir); },
         "Another data folder than the user's (race files, default pictures, default.tec)")
      ->type_name("DIR");
  // Changes the limit alone: --wait 30 makes it 30 seconds, and without the option the limit
  // LockWait starts with stays.
  app.add_option_function<unsigned>(
         "--wait", [&context](unsigned seconds) { context.lockWait.limit = std::chrono::seconds(seconds); },
         "Seconds to wait for another Varnex Holl at work in the data folder before giving up (10)")
      ->type_name("N");
  AddDescribeCommand(app, context);
  AddTreeCommand(app, context);
  AddLbxCommand(app, context);
  AddPictureCommand(app, context);
  AddMapCommand(app, context);
  AddSampleGameCommand(app, context);
  AddInitCommand(app, context);
  AddSlotsCommand(app, context);
  AddSlotCommand(app, context);
  AddExtractCommand(app, context);
  AddExportCommand(app, context);
  AddApplyCommand(app, context);
  AddRestoreCommand(app, context);
  AddRacesCommand(app, context);
}

}  // namespace vh::cli
