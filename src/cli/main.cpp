// vh: the command-line tool. It only parses its arguments and hands off.
#include <iostream>

#include "base/Files.h"
#include "base/Platform.h"
#include "base/UserPaths.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/GameSession.h"

int main(int argc, char** argv) {
  vh::KeepFreedMemoryForReuse();
  vh::UseUtf8Console();
  vh::cli::Utf8Arguments arguments(argc, argv);
  vh::cli::TerminalUserInterface ui(std::cout, std::cerr);
  vh::cli::CliContext context{vh::DefaultDataDir(), vh::DefaultSettingsPath(), std::cout, ui};

  CLI::App app{"vh: design Master of Orion II races and write them into the game"};
  app.require_subcommand(1);
  app.add_option_function<std::string>(
      "--settings", [&](const std::string& file) { context.settingsPath = vh::cli::ArgumentPath(file); },
      "Another settings file than the user's " + vh::PathToUtf8(context.settingsPath));
  app.add_option_function<std::string>(
      "--data", [&](const std::string& dir) { context.dataDir = vh::cli::ArgumentPath(dir); },
      "Another data folder than the user's " + vh::PathToUtf8(context.dataDir));
  vh::cli::AddDescribeCommand(app, context);
  vh::cli::AddTreeCommand(app, context);
  vh::cli::AddLbxCommand(app, context);
  vh::cli::AddPictureCommand(app, context);
  vh::cli::AddMapCommand(app, context);
  vh::cli::AddSampleGameCommand(app, context);
  vh::cli::AddInitCommand(app, context);
  vh::cli::AddSlotsCommand(app, context);
  vh::cli::AddSlotCommand(app, context);
  vh::cli::AddExtractCommand(app, context);
  vh::cli::AddExportCommand(app, context);
  vh::cli::AddApplyCommand(app, context);
  vh::cli::AddRestoreCommand(app, context);

  CLI11_PARSE(app, arguments.argc(), arguments.argv());
  if (context.status == 0 && ui.failed()) context.status = 1;
  return context.status;
}
