// vh: the command-line tool. It only parses its arguments and hands off.
#include <iostream>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "base/UserPaths.h"
#include "cli/CommandLine.h"
#include "cli/UnknownCommand.h"
#include "cli/terminal/Arguments.h"

int main(int argc, char** argv) {
  vh::KeepFreedMemoryForReuse();
  vh::UseUtf8Console();
  vh::cli::Utf8Arguments arguments(argc, argv);
  vh::cli::TerminalUserInterface ui(std::cerr);
  const auto folders = vh::UserFoldersFor(vh::OwnProgramDirectory());
  vh::cli::CliContext context{folders.dataDir, folders.settingsFile, std::cout, ui};

  CLI::App app;
  vh::cli::DefineCommandLine(app, context);
  try {
    app.parse(arguments.argc(), arguments.argv());
  } catch (const CLI::ParseError& error) {
    // Help and version also arrive here as a ParseError, but with exit code 0; they skip the
    // search for a mistyped command.
    if (error.get_exit_code() != 0) {
      // The program's own name is left out, as UnknownCommandMessage expects.
      const std::vector<std::string> args(arguments.argv() + 1, arguments.argv() + arguments.argc());
      if (const auto unknown = vh::cli::UnknownCommandMessage(app, args); !unknown.empty()) {
        std::cerr << unknown << "\nRun with --help for more information.\n";
        return vh::cli::kUsageStatus;
      }
    }
    const int status = app.exit(error);  // prints the help, the version or what was wrong
    // CLI11 has different codes for its errors; they are all turned into the one usage status.
    return status == 0 ? 0 : vh::cli::kUsageStatus;
  }
  // Reached only when parsing threw no ParseError; the status is the one left in the context that
  // DefineCommandLine was given.
  return context.status;
}
