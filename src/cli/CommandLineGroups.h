// The commands of vh's command line by group, each group in a file of its own,
// and the one way a command's callback runs its work.
#pragma once

#include <functional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/Commands.h"

namespace vh::cli {

// The callback of a command whose work is work: it leaves the work's exit status in
// context.status, kFailureStatus when the work was done but an earlier run's
// unfinished work was found. A failure the work passes up (std::runtime_error, of
// which every error of the program and BusyError derive) is told under title and
// ends with kFailureStatus; a cancel ends with kCancelStatus, untold.
std::function<void()> CommandCallback(CliContext& context, std::string title, std::function<int()> work);

// describe, tree, lbx, picture, map, sample-game: files given on the command line.
void DefineFileCommands(CLI::App& app, CliContext& context);

// init, slots, slot, extract, export, apply, restore, restore-save, races: the
// game directory, the slots, saved games and the race library.
void DefineGameCommands(CLI::App& app, CliContext& context);

}  // namespace vh::cli
