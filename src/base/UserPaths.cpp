/*
 * Builds the user's paths on the platform's base folders, unless a marker file beside the program
 * moves settings and data there.
 */
#include "base/UserPaths.h"

#include "base/FileKinds.h"
#include "base/Platform.h"

namespace vh {
namespace {

constexpr char kSettingsFileName[] = "MOO2VxHl.ini";

}  // namespace

std::filesystem::path DefaultSettingsPath() { return UserConfigBase() / "varnex-holl" / kSettingsFileName; }

std::filesystem::path DefaultDataDir() { return UserDataBase() / "varnex-holl"; }

UserFolders UserFoldersFor(const std::filesystem::path& programDir) {
  // An empty programDir is ruled out first, or the marker would be sought in the current
  // directory.
  if (!programDir.empty() && IsRegularFile(programDir / kPortableMarkerName)) {
    const auto folder = programDir / kPortableFolderName;
    return {folder / kSettingsFileName, folder};
  }
  return {DefaultSettingsPath(), DefaultDataDir()};
}

std::filesystem::path GameLockFolder() { return UserCacheBase() / "varnex-holl" / "game-locks"; }

}  // namespace vh
