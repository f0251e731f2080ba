// vh: the command-line tool. It only parses its arguments and hands off.
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "cli/CommandLine.h"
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

  CLI::App app;
  vh::cli::DefineCommandLine(app, context);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);  // prints the help, the version or what was wrong
    return status == 0 ? 0 : vh::cli::kUsageStatus;
  }
  if (context.status == 0 && ui.failed()) context.status = 1;
  return context.status;
}
