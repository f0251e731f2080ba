#include "game/InstallSearch.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "base/Platform.h"
#include "game/GameDirectory.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// A folder holds the game when the data files that every install has are there:
// all required ones except those that may still be on the CD.
bool HoldsGame(const fs::path& dir) {
  const auto gameDir = WithTrailingSeparator(PathToUtf8(dir));
  return std::all_of(kRequiredGameFiles.begin(), kRequiredGameFiles.end(), [&](std::string_view name) {
    const bool onCd = std::any_of(kCdGameFiles.begin(), kCdGameFiles.end(), [&](const auto& pair) {
      return pair[0] == name || pair[1] == name;
    });
    return onCd || GameFileExists(gameDir, name);
  });
}

// base followed by the relative path, each folder matched without regard to case;
// "*" stands for every subfolder, in sorted order.
void ExpandFolders(const fs::path& base, std::string_view relative, std::vector<fs::path>& out) {
  if (relative.empty()) {
    out.push_back(base);
    return;
  }
  const auto slash = relative.find('/');
  const auto part = relative.substr(0, slash);
  const auto rest = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
  if (part != "*") {
    if (const auto folder = FindFolderIgnoringCase(base, part)) ExpandFolders(*folder, rest, out);
    return;
  }
  std::vector<fs::path> folders;
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (it->is_directory(ignored)) folders.push_back(it->path());
  }
  std::sort(folders.begin(), folders.end());
  for (const auto& folder : folders) ExpandFolders(folder, rest, out);
}

// Where the game is usually installed, relative to the home folder.
constexpr std::string_view kWinePrefixes[] = {
    ".wine",                                          // Wine's default prefix
    "Games/*",                                        // Lutris
    "Games/Heroic/Prefixes/*",                        // Heroic
    "Games/Heroic/Prefixes/default/*",                // Heroic, newer versions
    "Library/Application Support/CrossOver/Bottles/*"  // CrossOver on macOS
};
constexpr std::string_view kInPrefix[] = {
    "drive_c/GOG Games/Master of Orion 2",
    "drive_c/Program Files (x86)/GOG Galaxy/Games/Master of Orion 2",
    "drive_c/mps/orion2",  // the CD install's own default
};
constexpr std::string_view kNativeInstalls[] = {
    "Games/Heroic/Master of Orion 2",
    "GOG Games/Master of Orion 2",
    ".steam/steam/steamapps/common/Master of Orion 2",
    ".local/share/Steam/steamapps/common/Master of Orion 2",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Master of Orion 2",
    "Library/Application Support/Steam/steamapps/common/Master of Orion 2",
    "dosbox/mps/orion2",
    "dos/mps/orion2",
    ".dosbox/mps/orion2",
};

std::vector<fs::path> UsualInstallFolders(const fs::path& home) {
  std::vector<fs::path> folders;
  for (const auto prefix : kWinePrefixes) {
    for (const auto place : kInPrefix) ExpandFolders(home, std::string(prefix) + "/" + std::string(place), folders);
  }
  for (const auto place : kNativeInstalls) ExpandFolders(home, place, folders);
  return folders;
}

}  // namespace

std::string FindGameDirectory(const fs::path& home) {
  for (const auto& folder : UsualInstallFolders(home)) {
    if (HoldsGame(folder)) return WithTrailingSeparator(PathToUtf8(folder));
  }
  return WithTrailingSeparator(PathToUtf8(home / ".wine" / "drive_c" / "mps" / "orion2"));
}

std::string DefaultGameDirectory() {
  if (auto installerDefault = InstallerGameDirectory()) return *installerDefault;
  return FindGameDirectory(HomeDir());
}

}  // namespace vh
