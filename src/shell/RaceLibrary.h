// The race library: every race file of the data folder and of the folders the
// player adds, one row per race with what a player picks a race by, and the
// files that are not race files listed apart with the reason. Scanning,
// filtering and sorting are here; the library window and "vh races" show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Workspace.h"
#include "race/Picks.h"
#include "race/RaceRecord.h"
#include "race/RaceTable.h"
#include "shell/Settings.h"

namespace vh {

// One race of the library.
struct LibraryRace {
  std::filesystem::path file;
  PicksBlock picks{};  // what Compare shows; a row keeps no more of the record than it shows
  std::string name;
  std::string homeworld;
  std::string summary;
  std::int16_t cost = 0;
  std::int16_t score = 0;
  std::string personality;  // "(Default)", "Xenophobic", ...
  std::string objective;    // "(Default)", "Diplomat", ...
  // The small picture shown beside it: its own, else the default picture of the
  // slot whose race file it is, else none.
  std::optional<std::filesystem::path> portrait;
  // Name, homeworld and summary as the filter compares them (SearchForm), a line each.
  std::string searchText;

  std::filesystem::path folder() const { return file.parent_path(); }
};

// A file the library could not read as a race file, or a folder it could not list.
struct UnreadableRaceFile {
  std::filesystem::path file;
  std::string reason;  // names the file
};

using LibraryItem = std::variant<LibraryRace, UnreadableRaceFile>;

// Where the library looks and what it knows of the slots.
struct LibrarySources {
  std::vector<std::filesystem::path> folders;  // the data folder first
  RaceFolders slotFiles{};                     // slot n's race file, as a full path; empty for none
  std::filesystem::path dataDir;               // where the slots' default pictures RaceS<n>.bmp lie
};

// The folders the player added to the library, in the order added (settings
// section "Library", keys Folder1, Folder2, ...; an empty or missing key ends the list).
std::vector<std::filesystem::path> LibraryFolders(Settings& settings);

// One spelling of a folder, so that "/races/" and "/races" are one folder.
std::filesystem::path LibraryFolderKey(const std::filesystem::path& folder);

// Adds a folder after the others; false when it is already one of them. Throws
// SettingsError, changing nothing, when the settings cannot store it.
bool AddLibraryFolder(Settings& settings, const std::filesystem::path& folder);

// Removes a folder the player added; false when it is none of them. Throws
// SettingsError when the settings cannot be written.
bool RemoveLibraryFolder(Settings& settings, const std::filesystem::path& folder);

// The data folder, then the folders the player added, with the slots' race files
// as the settings name them (bare names from the working directory).
LibrarySources LibrarySourcesOf(const Workspace& ws, Settings& settings);

// The folders of the slots' race files that the sources do not list yet, after
// the others, so that a race saved beside a slot's race file is found; the
// number added.
std::size_t AddSlotFolders(LibrarySources& sources);

// The row of one race read from file.
LibraryRace MakeLibraryRace(const std::filesystem::path& file, const RaceRecord& record, const LibrarySources& sources);

// Reads the race files of one folder, handing each item to found as it is read
// (a folder that cannot be listed gives one unreadable item). Stops between two
// files once stop is requested; false when it stopped so.
bool ScanLibraryFolder(const std::filesystem::path& folder, const LibrarySources& sources,
                       const std::function<void(LibraryItem)>& found, std::stop_token stop = {});

// ScanLibraryFolder over every folder of the sources; a folder listed twice is read once.
void ScanRaceLibrary(const LibrarySources& sources, const std::function<void(LibraryItem)>& found,
                     std::stop_token stop = {});

// Text as the filter compares it: in the game's character set (Windows-1252,
// which every name of a race file is in), its capitals small, accented ones
// too ("ÉLAN" is "élan"). None for text with a character outside that set.
std::optional<std::string> SearchForm(std::string_view utf8);

// The columns of the library, in the window's order; each sorts the rows.
enum class LibraryColumn { Portrait, Name, Homeworld, Summary, Score, Personality, Objective, File, Folder };
inline constexpr std::size_t kLibraryColumnCount = 9;

// The key a column sorts by in "vh races --sort": "portrait", "name", ..., "folder".
std::string_view LibraryColumnKey(LibraryColumn column);
std::optional<LibraryColumn> LibraryColumnOfKey(std::string_view key);

// Whether a comes before b in the column's ascending order. Text compares
// without the case of ASCII letters, scores as numbers, races without a
// portrait after those with one; a tie falls back to the file's path.
bool LibraryOrderLess(const LibraryRace& a, const LibraryRace& b, LibraryColumn column);

// The positions in races of the rows that match the filter, in the column's
// order. A row matches when every word of the filter (split at blanks) occurs in
// its name, homeworld or summary, the case of letters aside; an empty filter
// matches all, and a word no name can hold (outside the game's character set) none.
std::vector<std::size_t> VisibleRaces(const std::vector<LibraryRace>& races, std::string_view filter,
                                      LibraryColumn column, bool descending);

}  // namespace vh
