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

// Runs vh with the arguments; its settings and data live under home, in
// home/config/varnex-holl/ and home/data/varnex-holl/ (XDG_CONFIG_HOME and
// XDG_DATA_HOME point there; on Windows vh's --settings and --data), so a real
// user's files are never touched. Line ends in out and err are "\n" everywhere.
// Runs at the same time need tags of their own, which name the files of their output.
VhResult RunVh(const std::vector<std::string>& args, const std::filesystem::path& home, const std::string& tag = "vh");

}  // namespace vh::test
