// vh-write-docs: writes vh's manual page and shell completions from vh's own
// command line (run by the build): DIR/vh.1, DIR/vh.bash and DIR/vh.fish.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "base/ProgramInfo.h"
#include "cli/CommandLine.h"
#include "cli/docs/Completion.h"
#include "cli/docs/ManPage.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps the line ends as \n on Windows too.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closed before the test, because buffered text may reach the disk only now and a failure then
  // shows in the stream's state.
  file.close();
  if (file) return true;
  std::fprintf(stderr, "vh-write-docs: cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  vh::cli::TerminalUserInterface ui(std::cerr);
  // The paths stay empty: the command line is only defined here and described, not parsed.
  vh::cli::CliContext context{{}, {}, std::cout, ui};
  CLI::App app;
  vh::cli::DefineCommandLine(app, context);

  const std::filesystem::path dir = argv[1];
  std::error_code error;
  // The error is not looked at; a folder that could not be made shows when the first file fails to
  // open.
  std::filesystem::create_directories(dir, error);
  // The first failure stops the rest.
  const bool written = Write(dir / "vh.1", vh::cli::ManPage(app, vh::kProgramVersion, vh::kReleaseDate)) &&
                       Write(dir / "vh.bash", vh::cli::BashCompletion(app)) &&
                       Write(dir / "vh.fish", vh::cli::FishCompletion(app));
  return written ? 0 : 1;
}
