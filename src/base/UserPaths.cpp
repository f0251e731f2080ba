#include "base/UserPaths.h"

#include "base/Platform.h"

namespace vh {

std::filesystem::path DefaultSettingsPath() { return UserConfigBase() / "varnex-holl" / "MOO2VxHl.ini"; }

std::filesystem::path DefaultDataDir() { return UserDataBase() / "varnex-holl"; }

std::filesystem::path GameLockFolder() { return UserCacheBase() / "varnex-holl" / "game-locks"; }

}  // namespace vh
