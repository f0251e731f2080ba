/*
 * Builds vh's parser and turns the outcome of a command's work into an exit status. The
 * program-wide options write straight into the context while the command line is parsed, and the
 * chosen command's callback runs after them, so its work finds the folders and the wait already
 * set. That callback, made by CommandCallback, stores the status and then tells of interrupted
 * work unless the work has told it already.
 */
#include "cli/CommandLine.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Cancelled.h"
#include "base/ProgramInfo.h"
#include "cli/CommandLineGroups.h"
#include "cli/CommandSession.h"

namespace vh::cli {
namespace {

int RunWork(CliContext& context, const std::string& title, const std::function<int()>& work) {
  try {
    // The flag is read after the work because opening a session is what sets it. It replaces a
    // success alone: work that returns 0 with the flag set ends with 1.
    const int status = work();
    return status == kSuccessStatus && context.unfinishedWorkFound ? kFailureStatus : status;
  } catch (const Cancelled&) {
    return kCancelStatus;  // what was asked has been shown
  } catch (const std::runtime_error& error) {
    context.ui.Warn(title, error.what());
    return kFailureStatus;
  }
}

// Whatever the command, a game whose files were left mixed is named.
void TellOfInterruptedWorkOnce(CliContext& context) {
  // OpenInstalledSession may have told it during the work. An error here is swallowed, so the
  // status already stored stands.
  if (context.interruptedWorkTold) return;
  try {
    TellOfInterruptedWork(context);
  } catch (const std::exception&) {
    // Told by the next command that can read the record.
  }
}

}  // namespace

std::function<void()> CommandCallback(CliContext& context, std::string title, std::function<int()> work) {
  // The context is held by reference and must outlive the app that keeps this callback.
  return [&context, title = std::move(title), work = std::move(work)] {
    context.status = RunWork(context, title, work);
    TellOfInterruptedWorkOnce(context);
  };
}

void DefineCommandLine(CLI::App& app, CliContext& context) {
  app.name("vh");
  app.description("vh: design Master of Orion II races and write them into the game");
  app.set_version_flag("--version", std::string("vh ") + kProgramVersion, "Print the program's version and exit");
  app.require_subcommand(1);
  app.add_option_function<std::string>(
         "--settings", [&context](const std::string& file) { context.settingsPath = ArgumentPath(file); },
         "Another settings file than the user's MOO2VxHl.ini")
      ->type_name("FILE");
  app.add_option_function<std::string>(
         "--data", [&context](const std::string& dir) { context.dataDir = ArgumentPath(dir); },
         "Another data folder than the user's (race files, default pictures, default.tec)")
      ->type_name("DIR");
  app.add_option_function<unsigned>(
         "--wait", [&context](unsigned seconds) { context.lockWait.limit = std::chrono::seconds(seconds); },
         "Seconds to wait for another Varnex Holl at work in the data folder before giving up (10)")
      ->type_name("N");
  DefineFileCommands(app, context);
  DefineGameCommands(app, context);
}

}  // namespace vh::cli
