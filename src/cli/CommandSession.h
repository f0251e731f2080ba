// The session of a vh command: the user's data directory and settings, as the
// desktop application has them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "shell/Session.h"

namespace vh::cli {

// Takes the data folder's lock until vh ends: one run at a time writes the game,
// saved games, the settings or the data folder. Throws BusyError when another run
// keeps it. Then finishes what a run before left unfinished (FinishUnfinishedWrites);
// false when a write could not be finished (it was told, and the context notes it).
bool HoldDataFolder(CliContext& context);

// A session over the data directory (made when missing) and the settings file,
// holding the data folder's lock until vh ends. Throws BusyError when another run
// keeps it.
std::unique_ptr<Session> MakeSession(CliContext& context);

// Tells each export or restore that was interrupted (kInterruptedExportTitle,
// with the commands that repair it), but that of the game directory repaired
// (none: every one), and notes in the context that they were told. The command
// still ends as its own work did.
void TellOfInterruptedWork(CliContext& context, const std::filesystem::path& repaired = {});

// A session with the game directory and the normalization flag read from the
// settings; none, after a message titled title, when vh init has not been run.
// The work that was interrupted is told (TellOfInterruptedWork), but to a
// command that repairs it itself, that of its own game. Throws what reading the
// settings throws.
std::unique_ptr<Session> OpenInstalledSession(CliContext& context, const std::string& title,
                                              bool repairsExport = false);

// The slots as the desktop application holds them when a command is given: each
// slot's race file as it is, read without being written; a slot whose file cannot
// be read starts empty. A command that puts races into the slots loads them first,
// so that it starts from the same records as the desktop's.
void LoadSlotsQuietly(Session& session);

// A path given on the command line, relative to the directory vh runs in.
std::filesystem::path ArgumentPath(const std::string& argument);

}  // namespace vh::cli
