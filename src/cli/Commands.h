// vh's subcommands. Each file of this folder adds its own to the parser; the
// handlers hand off to the core at once.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include <CLI/CLI.hpp>

#include "base/DataFolderLock.h"
#include "cli/terminal/TerminalUserInterface.h"

namespace vh::cli {

// What every command works with: the user's directories and the terminal.
struct CliContext {
  std::filesystem::path dataDir;       // the data folder and working directory
  std::filesystem::path settingsPath;  // "MOO2VxHl.ini"
  std::ostream& out;
  TerminalUserInterface& ui;
  int status = 0;                           // the exit status a handler sets
  LockWait lockWait{};                      // how long vh waits for another run (--wait), saying so on stderr
  std::optional<DataFolderLock> writing{};  // the data folder's lock, held from the session on
};

void AddDescribeCommand(CLI::App& app, CliContext& context);
void AddTreeCommand(CLI::App& app, CliContext& context);
void AddLbxCommand(CLI::App& app, CliContext& context);
void AddPictureCommand(CLI::App& app, CliContext& context);
void AddMapCommand(CLI::App& app, CliContext& context);
void AddSampleGameCommand(CLI::App& app, CliContext& context);
void AddInitCommand(CLI::App& app, CliContext& context);
void AddSlotsCommand(CLI::App& app, CliContext& context);
void AddSlotCommand(CLI::App& app, CliContext& context);
void AddExtractCommand(CLI::App& app, CliContext& context);
void AddExportCommand(CLI::App& app, CliContext& context);
void AddApplyCommand(CLI::App& app, CliContext& context);
void AddRestoreCommand(CLI::App& app, CliContext& context);
void AddRacesCommand(CLI::App& app, CliContext& context);

}  // namespace vh::cli
