#include "cli/CommandLine.h"

#include <string>

#include "base/ProgramInfo.h"

namespace vh::cli {

void DefineCommandLine(CLI::App& app, CliContext& context) {
  app.name("vh");
  app.description("vh: design Master of Orion II races and write them into the game");
  app.set_version_flag("--version", std::string("vh ") + kProgramVersion, "Print the program's version and exit");
  app.require_subcommand(1);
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
}

}  // namespace vh::cli
