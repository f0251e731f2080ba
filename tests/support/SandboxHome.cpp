#include "support/SandboxHome.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vh::test {
namespace {

#ifndef _WIN32
void Point(const char* name, const std::filesystem::path& folder) {
  if (setenv(name, folder.c_str(), 1) != 0) throw std::runtime_error(std::string("cannot set ") + name);
}

std::filesystem::path MakeHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vh-test-home-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a home for the tests");
  const std::filesystem::path home = pattern;
  Point("HOME", home);
  Point("XDG_CONFIG_HOME", home / ".config");
  Point("XDG_DATA_HOME", home / ".local" / "share");
  Point("XDG_CACHE_HOME", home / ".cache");
  Point("XDG_STATE_HOME", home / ".local" / "state");
  return home;
}
#endif

// Made during static initialisation, so before any test, Qt or gtest's own main
// can look at the environment.
struct Sandbox {
#ifndef _WIN32
  std::filesystem::path home = MakeHome();
  pid_t owner = getpid();  // a forked child that ends normally leaves it to its parent
#else
  std::filesystem::path home;
#endif
  ~Sandbox() {
#ifndef _WIN32
    if (getpid() != owner) return;
#endif
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
  }
};

const Sandbox sandbox;

}  // namespace

const std::filesystem::path& SandboxHomePath() { return sandbox.home; }

}  // namespace vh::test
