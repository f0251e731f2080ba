// vh: the command-line tool. It only parses its arguments and hands off.
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "cli/Commands.h"
#include "shell/UserPaths.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // A command converts picture after picture, each in buffers of about 100 KB:
  // kept by the allocator between pictures rather than handed back to the system,
  // their memory is not mapped and faulted in afresh for the next one.
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
  vh::cli::TerminalUserInterface ui(std::cout, std::cerr);
  vh::cli::CliContext context{vh::DefaultDataDir(), vh::DefaultSettingsPath(), std::cout, ui};

  CLI::App app{"vh: design Master of Orion II races and write them into the game"};
  app.require_subcommand(1);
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

  CLI11_PARSE(app, argc, argv);
  if (context.status == 0 && ui.failed()) context.status = 1;
  return context.status;
}
