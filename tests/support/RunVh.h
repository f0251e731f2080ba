// Runs the command-line tool as a separate process, as a user would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vh::test {

struct VhResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs vh with the arguments; its settings and data live under home (XDG_CONFIG_HOME
// and XDG_DATA_HOME point there), so a real user's files are never touched. Runs
// at the same time need tags of their own, which name the files of their output.
VhResult RunVh(const std::vector<std::string>& args, const std::filesystem::path& home,
               const std::string& tag = "vh");

}  // namespace vh::test
