// Steam's library list "steamapps/libraryfolders.vdf", read when the desktop
// application looks for the installed game: any text gives folders, each a
// quoted value of the text with its escapes resolved, and never more than the
// text has quoted values.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "game/InstallSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto folders = vh::SteamLibraryFolders(text);
  const auto quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
  VH_FUZZ_CHECK(folders.size() <= quotes / 2 + 1);
  for (const auto& folder : folders) VH_FUZZ_CHECK(folder.size() <= text.size());
  return 0;
}
