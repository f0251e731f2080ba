#include "shell/UserPaths.h"

#include <cstdlib>
#include <string>

namespace vh {
namespace {

std::filesystem::path FromEnv(const char* name) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0') ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Home() {
#ifdef _WIN32
  auto home = FromEnv("USERPROFILE");
#else
  auto home = FromEnv("HOME");
#endif
  return home.empty() ? std::filesystem::current_path() : home;
}

// The base folder of one kind of per-user file, by the platform's convention.
std::filesystem::path UserBase(const char* xdgVariable, const char* xdgFallback) {
#if defined(_WIN32)
  (void)xdgVariable;
  (void)xdgFallback;
  auto appData = FromEnv("APPDATA");
  return appData.empty() ? Home() / "AppData" / "Roaming" : appData;
#elif defined(__APPLE__)
  (void)xdgVariable;
  (void)xdgFallback;
  return Home() / "Library" / "Application Support";
#else
  auto base = FromEnv(xdgVariable);
  return base.empty() ? Home() / xdgFallback : base;
#endif
}

}  // namespace

std::filesystem::path DefaultSettingsPath() {
  return UserBase("XDG_CONFIG_HOME", ".config") / "varnex-holl" / "MOO2VxHl.ini";
}

std::filesystem::path DefaultDataDir() {
  return UserBase("XDG_DATA_HOME", ".local/share") / "varnex-holl";
}

}  // namespace vh
