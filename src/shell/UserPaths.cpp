#include "shell/UserPaths.h"

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace vh {
namespace {

// A directory from the environment; a relative one does not count, as the XDG
// conventions say, so nothing ever lands in the current directory by accident.
std::filesystem::path FromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path HomeDir() {
#ifdef _WIN32
  auto home = FromEnv("USERPROFILE");
#else
  auto home = FromEnv("HOME");
  if (home.empty()) {
    if (const auto* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
  }
#endif
  return home.empty() ? std::filesystem::current_path() : home;
}

namespace {

// The base folder of one kind of per-user file, by the platform's convention.
std::filesystem::path UserBase(const char* xdgVariable, const char* xdgFallback) {
#if defined(_WIN32)
  (void)xdgVariable;
  (void)xdgFallback;
  auto appData = FromEnv("APPDATA");
  return appData.empty() ? HomeDir() / "AppData" / "Roaming" : appData;
#elif defined(__APPLE__)
  (void)xdgVariable;
  (void)xdgFallback;
  return HomeDir() / "Library" / "Application Support";
#else
  auto base = FromEnv(xdgVariable);
  return base.empty() ? HomeDir() / xdgFallback : base;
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
