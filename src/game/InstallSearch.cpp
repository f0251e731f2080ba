#include "game/InstallSearch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/AsciiCase.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "game/GameDirectory.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// A folder holds the game when the data files that every install has are there:
// all required ones except those that may still be on the CD.
bool HoldsGame(const fs::path& dir) {
  return std::all_of(kRequiredGameFiles.begin(), kRequiredGameFiles.end(), [&](std::string_view name) {
    const bool onCd = std::any_of(kCdGameFiles.begin(), kCdGameFiles.end(),
                                  [&](const auto& pair) { return pair[0] == name || pair[1] == name; });
    return onCd || GameFileExists(dir, name);
  });
}

// The first of the folders that holds the game, as a game directory.
std::optional<fs::path> FirstHoldingGame(const std::vector<fs::path>& folders) {
  const auto found = std::find_if(folders.begin(), folders.end(), HoldsGame);
  if (found == folders.end()) return std::nullopt;
  return *found;
}

// The folder the game's CD installer proposes on Windows.
const fs::path kCdInstallerFolder = "c:\\mps\\orion2\\";
// Where GOG's installer puts the game on Windows, other than the CD install's own.
const fs::path kGogFolder = "C:\\GOG Games\\Master of Orion 2";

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
    ".wine",                                           // Wine's default prefix
    "Games/*",                                         // Lutris
    "Games/Heroic/Prefixes/*",                         // Heroic
    "Games/Heroic/Prefixes/default/*",                 // Heroic, newer versions
    "Library/Application Support/CrossOver/Bottles/*"  // CrossOver on macOS
};
constexpr std::string_view kInPrefix[] = {
    "drive_c/GOG Games/Master of Orion 2", "drive_c/Program Files (x86)/GOG Galaxy/Games/Master of Orion 2",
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

constexpr std::string_view kGogGames = "HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\GOG.com\\Games";
constexpr std::string_view kSteamKeys[][2] = {
    {"HKEY_CURRENT_USER\\Software\\Valve\\Steam", "SteamPath"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"},
};
// A libraryfolders.vdf is a few lines a library; a far larger file is not Steam's.
constexpr std::uintmax_t kMaxVdfSize = 1u << 20;

// GOG names the game "Master of Orion 2" (with the subtitle of the release after it).
constexpr std::string_view kGameNames[] = {"Master of Orion 2", "Master of Orion II"};

bool IsTheGamesName(std::string_view name) {
  return std::any_of(std::begin(kGameNames), std::end(kGameNames), [&](std::string_view prefix) {
    return name.size() >= prefix.size() && EqualsIgnoringCase(name.substr(0, prefix.size()), prefix);
  });
}

// The quoted strings and braces of a VDF text, escapes resolved.
std::vector<std::string> VdfTokens(std::string_view text) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' || text[i] == '}') {
      tokens.emplace_back(1, text[i]);
    } else if (text[i] == '"') {
      std::string token;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        token += text[i];
      }
      tokens.push_back(token);
    }
  }
  return tokens;
}

bool IsNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<fs::path> SteamLibraries(const fs::path& steam) {
  std::vector<fs::path> libraries{steam};
  std::error_code ec;
  const auto vdf = steam / "steamapps" / "libraryfolders.vdf";
  if (!fs::is_regular_file(vdf, ec)) return libraries;
  try {
    const auto bytes = ReadFileBytes(vdf, kMaxVdfSize);
    for (const auto& text : SteamLibraryFolders(std::string(bytes.begin(), bytes.end()))) {
      const auto library = PathFromUtf8(text);
      if (std::find(libraries.begin(), libraries.end(), library) == libraries.end()) libraries.push_back(library);
    }
  } catch (const std::exception&) {
    // A library list that cannot be read, or names no path can hold, leaves Steam's own folder.
  }
  return libraries;
}

}  // namespace

std::vector<std::string> SteamLibraryFolders(std::string_view vdf) {
  // "libraryfolders" { "1" "D:\\Library" } in the older layout;
  // "libraryfolders" { "1" { "path" "D:\\Library" "apps" { "410980" "..." } } } now.
  std::vector<std::string> folders;
  const auto tokens = VdfTokens(vdf);
  int depth = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == "{") {
      ++depth;
    } else if (tokens[i] == "}") {
      --depth;
    } else if (i + 1 < tokens.size() && tokens[i + 1] != "{" && tokens[i + 1] != "}") {
      if ((depth == 1 && IsNumber(tokens[i])) || (depth == 2 && tokens[i] == "path")) {
        folders.push_back(tokens[i + 1]);
      }
      ++i;  // the value
    }
  }
  return folders;
}

std::vector<fs::path> RegisteredInstallFolders() {
  std::vector<fs::path> folders;
  for (const auto& id : RegistrySubkeys(kGogGames)) {
    const auto key = std::string(kGogGames) + "\\" + id;
    const auto name = RegistryText(key, "gameName");
    const auto path = RegistryText(key, "path");
    if (name && path && IsTheGamesName(*name)) folders.push_back(PathFromUtf8(*path));
  }
  for (const auto& [key, value] : kSteamKeys) {
    const auto steam = RegistryText(key, value);
    if (!steam) continue;
    for (const auto& library : SteamLibraries(PathFromUtf8(*steam))) {
      folders.push_back(library / "steamapps" / "common" / "Master of Orion 2");
    }
  }
  return folders;
}

fs::path FindGameDirectory(const fs::path& home) {
  if (auto found = FirstHoldingGame(UsualInstallFolders(home))) return *found;
  return home / ".wine" / "drive_c" / "mps" / "orion2";
}

fs::path DefaultGameDirectory() {
  if (kOperatingSystem != OperatingSystem::Windows) return FindGameDirectory(HomeDir());
  auto folders = RegisteredInstallFolders();
  folders.push_back(kGogFolder);
  return FirstHoldingGame(folders).value_or(kCdInstallerFolder);
}

fs::path DefaultCdPath() {
  switch (kOperatingSystem) {
    case OperatingSystem::Windows:
      return "E:\\";
    case OperatingSystem::MacOs:
      return "/Volumes/";
    case OperatingSystem::OtherUnix:
      break;
  }
  return "/media/cdrom/";
}

}  // namespace vh
