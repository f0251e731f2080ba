// vh's command line: the tool's description, its version option and every command
// with its options. vh parses with it; its manual page and shell completions are
// written from it, so that they name exactly the commands and options vh takes.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/Commands.h"

namespace vh::cli {

// Exit status of a command line vh cannot parse (an unknown command, a missing
// or wrong argument); 1 stays the status of a command that reported a failure.
inline constexpr int kUsageStatus = 2;

void DefineCommandLine(CLI::App& app, CliContext& context);

}  // namespace vh::cli
