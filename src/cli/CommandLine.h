// vh's command line: the tool's description, its version option and every command
// with its options. vh parses with it; its manual page and shell completions are
// written from it, so that they name exactly the commands and options vh takes.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/Commands.h"

namespace vh::cli {

// Each command's callback runs its work and leaves vh's exit status in
// context.status.
void DefineCommandLine(CLI::App& app, CliContext& context);

}  // namespace vh::cli
