#include "support/RunVh.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vh::test {
namespace {

std::string Quote(const std::string& arg) {
  std::string out = "'";
  for (const char c : arg) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

VhResult RunVh(const std::vector<std::string>& args, const std::filesystem::path& home, const std::string& tag) {
  const auto out = home / (tag + ".out");
  const auto err = home / (tag + ".err");
  std::string command = "XDG_CONFIG_HOME=" + Quote((home / "config").string()) +
                        " XDG_DATA_HOME=" + Quote((home / "data").string()) + " " + Quote(VH_CLI_PATH);
  for (const auto& arg : args) command += " " + Quote(arg);
  command += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  VhResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = Slurp(out);
  result.err = Slurp(err);
  return result;
}

}  // namespace vh::test
