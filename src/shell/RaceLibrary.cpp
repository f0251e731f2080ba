/*
 * Builds the race library: which folders to look in, what each race file shows, and which races
 * appear in what order. LibrarySourcesOf gathers the folders and slot files from the settings, and
 * AddSlotFolders can widen them. ScanRaceLibrary then walks the folders and hands each race or
 * unreadable file to a callback as it is found, until it is stopped. VisibleRaces filters and
 * sorts the races collected, giving indices into the caller's list. Folders are compared by
 * LibraryFolderKey and texts by SearchForm, so both sides of a comparison must go through the same
 * function.
 */
#include "shell/RaceLibrary.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/Ansi.h"
#include "base/AsciiCase.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/PathText.h"
#include "designer/DesignerPicks.h"
#include "race/CustomPicture.h"
#include "race/RaceFolderScan.h"
#include "race/RaceSummary.h"
#include "shell/SettingKeys.h"

namespace vh {
namespace {

// The list item a personality or objective code shows.
template <std::size_t N>
std::string ItemOfCode(const std::array<std::string_view, N>& items, std::uint8_t code) {
  // A code with no place in the list is shown as its number, such as "(code 200)", so an odd file
  // still gets a readable cell.
  const auto position = ListPositionOfCode(code, N);
  return position ? std::string(items[*position]) : "(code " + std::to_string(code) + ")";
}

bool IsSlotFile(const std::filesystem::path& file, const std::filesystem::path& slotFile) {
  // The file names are compared first, so IsSameFile is asked only about files of the same name. A
  // link to the slot's file under another name therefore does not count as that file.
  if (slotFile.empty() || !EqualsIgnoringCase(PathToUtf8(file.filename()), PathToUtf8(slotFile.filename()))) {
    return false;
  }
  return file.lexically_normal() == slotFile.lexically_normal() || IsSameFile(file, slotFile);
}

std::optional<std::filesystem::path> DefaultPortrait(const std::filesystem::path& file, const LibrarySources& sources) {
  // The first slot that both names the file and has its bitmap wins; a slot without a bitmap does
  // not end the search. Bitmap numbers start at 0, unlike the settings keys: slot 0 is RaceS0.bmp
  // but Race1.
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (!IsSlotFile(file, sources.slotFiles[slot])) continue;
    auto bitmap = sources.dataDir / ("RaceS" + std::to_string(slot) + ".bmp");
    if (IsRegularFile(bitmap)) return bitmap;
  }
  return std::nullopt;
}

// The small letter of a Windows-1252 capital: A-Z, À-Þ but ×, and Š, Œ, Ž, Ÿ.
unsigned char AnsiLower(unsigned char c) {
  // In this range a small letter lies 0x20 above its capital: À 0xC0 becomes à 0xE0. The sign × at
  // 0xD7 is left out because it would turn into ÷ at 0xF7.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
      return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
      return 0xFF;
    default:
      return c;
  }
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // With no blank after the word find_first_of gives npos, the largest value, so min picks the
    // end of the text. The words are views into text and last only as long as it does.
    const auto end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// The filter's words in their search form, each none when no name can hold it.
std::vector<std::optional<std::string>> FilterWords(std::string_view filter) {
  std::vector<std::optional<std::string>> words;
  for (const auto word : Words(filter)) words.push_back(SearchForm(word));
  return words;
}

bool MatchesWords(const LibraryRace& race, const std::vector<std::optional<std::string>>& words) {
  // Each word must occur somewhere, in any order and also inside a longer word. A filter without
  // words lets every race through; one word that has no search form lets none through.
  return std::all_of(words.begin(), words.end(),
                     [&](const auto& word) { return word && race.searchText.find(*word) != std::string::npos; });
}

// Indexed by the number of the LibraryColumn value, so the order here must follow the enumeration.
constexpr std::array<std::string_view, kLibraryColumnCount> kColumnKeys = {
    "portrait", "name", "homeworld", "summary", "score", "personality", "objective", "file", "folder"};

// -1, 0 or 1 as a's text comes before, with or after b's, the case aside.
int CompareText(std::string_view a, std::string_view b) {
  if (LessIgnoringCase(a, b)) return -1;
  return LessIgnoringCase(b, a) ? 1 : 0;
}

int CompareInColumn(const LibraryRace& a, const LibraryRace& b, LibraryColumn column) {
  switch (column) {
    case LibraryColumn::Portrait:
      // Races with a portrait come before those without when ascending; two without are equal here
      // and fall to the file order.
      if (a.portrait.has_value() != b.portrait.has_value()) return a.portrait ? -1 : 1;
      return a.portrait ? CompareText(PathToUtf8(*a.portrait), PathToUtf8(*b.portrait)) : 0;
    case LibraryColumn::Name:
      return CompareText(a.name, b.name);
    case LibraryColumn::Homeworld:
      return CompareText(a.homeworld, b.homeworld);
    case LibraryColumn::Summary:
      return CompareText(a.summary, b.summary);
    case LibraryColumn::Score:
      return a.score < b.score ? -1 : (b.score < a.score ? 1 : 0);
    case LibraryColumn::Personality:
      return CompareText(a.personality, b.personality);
    case LibraryColumn::Objective:
      return CompareText(a.objective, b.objective);
    case LibraryColumn::File:
      return CompareText(PathToUtf8(a.file.filename()), PathToUtf8(b.file.filename()));
    case LibraryColumn::Folder:
      return CompareText(PathToUtf8(a.folder()), PathToUtf8(b.folder()));
  }
  return 0;
}

}  // namespace

std::filesystem::path LibraryFolderKey(const std::filesystem::path& folder) {
  auto normal = folder.lexically_normal();
  // A path ending in a separator has no file name, so "/a/b/../races/" is first "/a/races/" and
  // then "/a/races". A root such as "/" is kept whole. This works on the text alone: links are not
  // followed and case counts.
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
    normal = normal.parent_path();
  }
  return normal;
}

std::vector<std::filesystem::path> LibraryFolders(Settings& settings) {
  std::vector<std::filesystem::path> folders;
  // The keys form a list without gaps, ended by the first one that is missing or empty. A folder
  // stored after a gap would not be found.
  for (std::size_t index = 0;; ++index) {
    const auto key = setting::LibraryFolder(index);
    if (!settings.Has(key)) break;
    const auto value = settings.GetWhole(key);
    if (value.empty()) break;
    folders.push_back(PathFromUtf8(value));
  }
  return folders;
}

bool AddLibraryFolder(Settings& settings, const std::filesystem::path& folder) {
  const auto folders = LibraryFolders(settings);
  const auto key = LibraryFolderKey(folder);
  for (const auto& known : folders) {
    if (LibraryFolderKey(known) == key) return false;
  }
  // The list's size is the index of its first free key, which may be one that a removal emptied.
  settings.Store(setting::LibraryFolder(folders.size()), PathToUtf8(key));
  return true;
}

bool RemoveLibraryFolder(Settings& settings, const std::filesystem::path& folder) {
  auto folders = LibraryFolders(settings);
  const auto key = LibraryFolderKey(folder);
  const auto found =
      std::find_if(folders.begin(), folders.end(), [&](const auto& known) { return LibraryFolderKey(known) == key; });
  if (found == folders.end()) return false;
  // Worked out before erase, which makes found invalid. Removing A from A, B, C gives from = 0:
  // key 0 gets B, key 1 gets C and key 2 is emptied.
  const auto from = static_cast<std::size_t>(found - folders.begin());
  folders.erase(found);
  // The later folders move up one key; the key that was last is emptied, ending the list.
  for (std::size_t index = from; index < folders.size(); ++index) {
    settings.Store(setting::LibraryFolder(index), PathToUtf8(folders[index]));
  }
  settings.Store(setting::LibraryFolder(folders.size()), "");
  return true;
}

LibrarySources LibrarySourcesOf(const Workspace& ws, Settings& settings) {
  LibrarySources sources;
  sources.dataDir = ws.dataDir;
  // The data folder always comes first and is not among the stored folders, so RemoveLibraryFolder
  // cannot take it away.
  sources.folders.push_back(ws.dataDir);
  for (auto& folder : LibraryFolders(settings)) sources.folders.push_back(std::move(folder));
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const auto key = setting::Race(slot);
    if (!settings.Has(key)) continue;
    const auto name = settings.Get(key);
    if (!name.empty()) sources.slotFiles[slot] = ws.Resolve(name);
  }
  return sources;
}

std::size_t AddSlotFolders(LibrarySources& sources) {
  std::set<std::filesystem::path> listed;
  for (const auto& folder : sources.folders) listed.insert(LibraryFolderKey(folder));
  std::size_t added = 0;
  for (const auto& file : sources.slotFiles) {
    if (file.empty()) continue;
    const auto folder = LibraryFolderKey(file.parent_path());
    // insert reports whether the folder was new, so several slots sharing one folder add and count
    // it once.
    if (!listed.insert(folder).second) continue;
    sources.folders.push_back(folder);
    ++added;
  }
  return added;
}

LibraryRace MakeLibraryRace(const std::filesystem::path& file, const RaceRecord& record,
                            const LibrarySources& sources) {
  const auto summary = SummarizeRace(record);
  LibraryRace race;
  race.file = file;
  race.picks = record.Picks;
  race.name = summary.name;
  race.homeworld = summary.homeworld;
  race.summary = summary.summary;
  race.cost = summary.cost;
  race.score = summary.score;
  race.personality = ItemOfCode(kPersonalityItems, record.Personality);
  race.objective = ItemOfCode(kObjectiveItems, record.Objective);
  // The race's own picture goes first, with the race file's folder as the base for its path; the
  // slot's default bitmap is only the fallback.
  race.portrait = CustomPictureFile(file.parent_path(), record.SmallPicDefault, record.SmallPicPath);
  if (!race.portrait) race.portrait = DefaultPortrait(file, sources);
  // The designer's words find a race too: "Rich Homeworld" as well as the summary's "Rich HW".
  race.searchText =
      SearchForm(race.name + '\n' + race.homeworld + '\n' + race.summary + '\n' + DesignerWords(record.Picks))
          .value_or("");
  return race;
}

bool ScanLibraryFolder(const std::filesystem::path& folder, const LibrarySources& sources,
                       const std::function<void(LibraryItem)>& found, std::stop_token stop) {
  std::vector<std::filesystem::path> files;
  try {
    files = RaceFilesIn(folder);
  } catch (const FileError& error) {
    found(UnreadableRaceFile{folder, error.what()});
    // The result says whether to go on, not whether the folder could be read: an unreadable folder
    // becomes an item of its own and the scan moves to the next one.
    return !stop.stop_requested();
  }
  for (const auto& file : files) {
    // Looked at before each file, so a stop takes effect once the file in hand is done.
    if (stop.stop_requested()) return false;
    auto reading = ReadRaceFileOnly(file);
    if (reading.race) {
      found(MakeLibraryRace(file, *reading.race, sources));
    } else {
      found(UnreadableRaceFile{file, std::move(reading.problem)});
    }
  }
  return !stop.stop_requested();
}

void ScanRaceLibrary(const LibrarySources& sources, const std::function<void(LibraryItem)>& found,
                     std::stop_token stop) {
  std::set<std::filesystem::path> seen;
  for (const auto& folder : sources.folders) {
    // Two spellings of one folder, such as "races" and "races/", have the same key and are scanned
    // once.
    if (!seen.insert(LibraryFolderKey(folder)).second) continue;
    if (!ScanLibraryFolder(folder, sources, found, stop)) return;
  }
}

std::optional<std::string> SearchForm(std::string_view utf8) {
  auto text = EncodeAnsi(utf8);
  // No result when the text cannot be encoded. After encoding each character is one byte, so the
  // letters can be changed in place.
  if (text) {
    for (auto& c : *text) c = static_cast<char>(AnsiLower(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string_view LibraryColumnKey(LibraryColumn column) { return kColumnKeys[static_cast<std::size_t>(column)]; }

std::optional<LibraryColumn> LibraryColumnOfKey(std::string_view key) {
  for (std::size_t c = 0; c < kColumnKeys.size(); ++c) {
    if (EqualsIgnoringCase(kColumnKeys[c], key)) return static_cast<LibraryColumn>(c);
  }
  return std::nullopt;
}

bool LibraryOrderLess(const LibraryRace& a, const LibraryRace& b, LibraryColumn column) {
  const auto order = CompareInColumn(a, b, column);
  if (order != 0) return order < 0;
  // std::sort does not keep equal items in order; the path settles ties so that the list comes out
  // the same each time.
  return a.file < b.file;
}

std::vector<std::size_t> VisibleRaces(const std::vector<LibraryRace>& races, std::string_view filter,
                                      LibraryColumn column, bool descending) {
  const auto words = FilterWords(filter);
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < races.size(); ++i) {
    if (MatchesWords(races[i], words)) shown.push_back(i);
  }
  std::sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
    // Descending swaps the two races and does not negate the result: a negated "less" would be
    // true both ways for equal items, which std::sort does not allow. Ties are thus reversed too.
    return descending ? LibraryOrderLess(races[b], races[a], column) : LibraryOrderLess(races[a], races[b], column);
  });
  return shown;
}

}  // namespace vh
