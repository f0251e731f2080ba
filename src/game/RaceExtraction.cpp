/*
 * Reads the built-in races out of the game's tables into records, saves each as a race file, and
 * turns the picture records into bitmaps in the data folder. RaceFilesExtractionWouldChange
 * foretells what ExtractRaces will replace, and both rest on the same reading, naming and
 * comparison. Slot order matters, as each slot avoids the file names given to the slots before it.
 * A table that cannot be read ends the race extraction, while a picture that fails is skipped.
 */
#include "game/RaceExtraction.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "base/AsciiCase.h"
#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/TimeStamp.h"
#include "game/DefaultPictures.h"
#include "game/GameDirectory.h"
#include "game/GameTables.h"
#include "lbx/LbxFiles.h"
#include "lbx/PictureFiles.h"
#include "race/PlayerChoices.h"
#include "race/RaceFile.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// The bytes of a game data file, handed to take; any failure names the file.
template <class Take>
void FromGameFile(const fs::path& gameDir, std::string_view name, Take take) {
  const auto path = ResolveGameFile(gameDir, name);
  try {
    // The bytes are a temporary that lives until take returns, so take must copy what it needs and
    // not keep the view.
    take(ByteView(ReadFileBytes(path)));
  } catch (const FileError& error) {
    // This handler comes first because a FileError's text is passed on as it is; any other error,
    // such as one from reading a table, gets the path put in front.
    throw GameTableError(error.what());
  } catch (const std::runtime_error& error) {
    throw GameTableError(Quoted(path) + ": " + error.what());
  }
}

// One picture record to a default bitmap, through the fixed "temp.bmp"; true when written.
bool ExtractPicture(const Workspace& ws, const fs::path& gameDir, std::string_view archive, int record,
                    const std::string& bitmapName) {
  // The record passes through a file beside the bitmap: for "RaceS0.bmp" it is "RaceS0.lb".
  const auto picture = ws.InDataDir(PathToUtf8(PathFromUtf8(bitmapName).replace_extension("lb")));
  // The conversion runs only when the record was extracted. The intermediate file is removed after
  // either result, and a failed removal does not change the result.
  const bool converted = ExtractLbxRecordToFile(ws, ResolveGameFile(gameDir, archive), record, picture) &&
                         ConvertPictureToBitmap(ws, picture);
  std::error_code ec;
  fs::remove(picture, ec);
  if (!converted) return false;
  const auto bitmap = ws.InDataDir(bitmapName);
  // Every picture is converted under the same fixed name, so the bitmap must be moved to its own
  // name before the next one is converted.
  fs::rename(ws.InDataDir(kTempBitmapName), bitmap, ec);
  if (ec) {
    ws.ui.Warn("Extract Race Pictures", "Error saving " + Quoted(bitmap) + ": " + ec.message());
    fs::remove(ws.InDataDir(kTempBitmapName), ec);
    return false;
  }
  return true;
}

// Both the lookups in a set of taken names and the inserts go through this, so that "Alkari.rac"
// and "ALKARI.RAC" count as one name.
std::string LowerName(std::string name) {
  for (auto& c : name) c = AsciiLower(c);
  return name;
}

// True when a file is there that holds another race than record, as a player
// sees it: the player's edits, which must not be lost. Bytes no one sets (a
// picture path behind the default flag, the slot's previous race left there by
// ReadGameRace) make no difference.
bool OldRaceFileDiffers(const fs::path& file, const RaceRecord& record) {
  if (!fs::exists(file)) return false;
  try {
    return !HoldTheSameRace(LoadRaceFile(file), record);
  } catch (const std::runtime_error&) {
    return true;  // unreadable or no race file: SaveRace reports it and leaves it
  }
}

// The extraction's notice: how many race files it replaced and where, and which
// of them it kept first, as they held races of their own.
std::string ReplacedNotice(const std::vector<fs::path>& replaced,
                           const std::vector<std::pair<fs::path, fs::path>>& kept) {
  const auto names = [](const auto& items, const auto& name) {
    std::string list;
    for (const auto& item : items) list += (list.empty() ? "" : ", ") + name(item);
    return list;
  };
  const auto count = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
  };
  // replaced must not be empty, as the folder is read from its first file; ExtractRaces checks
  // that before it calls.
  auto text = "The game's own races replaced " + count(replaced.size(), " race file", " race files") + " in " +
              Quoted(DirectoryText(replaced.front().parent_path())) + ": " +
              names(replaced, [](const fs::path& f) { return PathToUtf8(f.filename()); }) + ".";
  if (kept.empty()) return text + " None held a race of its own; none was kept.";
  return text + " " + count(kept.size(), " held a race of its own and is", " held races of their own and are") +
         " kept: " +
         names(kept, [](const auto& k) { return PathToUtf8(k.first.filename()) + " as " + Quoted(k.second); }) + ".";
}

// Copies the race file into the "Replaced Races" folder of the working directory,
// named after it and the time ("Alkari 20261221T171449Z.rac"); the copy's path.
fs::path KeepReplacedRace(const Workspace& ws, const fs::path& file, std::chrono::system_clock::time_point now) {
  const auto folder = ws.workingDir / PathFromUtf8(kReplacedRacesFolder);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw FileError(folder, "cannot be made: " + ec.message());
  // The file is copied and not moved, so the player's race is still in its place if the copy or
  // the later save fails.
  const auto bytes = ReadFileBytes(file, kMaxRaceFileSize);
  const auto stem = PathToUtf8(file.stem()) + " " + FileNameTime(now);
  auto copy = folder / PathFromUtf8(stem + PathToUtf8(file.extension()));
  // An earlier copy is not overwritten: when "Alkari 20261221T171449Z.rac" is there, the next one
  // becomes "Alkari 20261221T171449Z 2.rac".
  for (int n = 2; fs::exists(copy); ++n) {
    copy = folder / PathFromUtf8(stem + " " + std::to_string(n) + PathToUtf8(file.extension()));
  }
  WriteFileAtomic(copy, bytes);
  return copy;
}

}  // namespace

std::string NextFreeRaceFileName(const std::string& name, const std::set<std::string>& taken) {
  if (!taken.contains(LowerName(name))) return name;
  const auto dot = name.rfind('.');
  // Without a dot, rfind gives npos and substr takes the whole name as the stem; the extension is
  // then empty.
  const auto stem = name.substr(0, dot);
  const auto extension = dot == std::string::npos ? std::string() : name.substr(dot);
  for (int n = 2;; ++n) {
    const auto number = std::to_string(n);
    // The stem gives up as many letters as the number needs: "Federati" keeps seven before 2 and
    // six before 10, giving "Federa10". A short stem is kept whole. The size test comes first
    // because 8 - number.size() is unsigned and would wrap round for a longer number.
    const auto kept = stem.substr(0, number.size() < 8 ? std::min(stem.size(), 8 - number.size()) : 0);
    const auto candidate = kept + number + extension;
    // A numbered name can be taken too, for instance by a race really called that, so each
    // candidate is looked up before it is given out.
    if (!taken.contains(LowerName(candidate))) return candidate;
  }
}

std::string SmallDefaultBitmapName(std::size_t n) { return "RaceS" + std::to_string(n) + ".bmp"; }
std::string LargeDefaultBitmapName(std::size_t n) { return "RaceL" + std::to_string(n) + ".bmp"; }

void ReadGameRace(const fs::path& gameDir, std::size_t n, RaceRecord& record) {
  record.Version = kRaceFileVersion;
  record.Personality = kNoneChosen;
  record.Objective = kNoneChosen;
  record.SmallPicDefault = kDefaultPicture;
  record.LargePicDefault = kDefaultPicture;
  record.UseDefaultTree = kUsesDefaultTree;
  FromGameFile(gameDir, game_table::kRaceNames.file, [&](ByteView data) {
    const auto name = RaceNameFromStrings(data, n);
    // Only the name and its ending zero are copied. "Alkari" over "Federation" leaves "ion" behind
    // the zero, so the field must be read as zero-ended text and not compared byte by byte.
    std::copy(name.begin(), name.end(), record.RaceName.begin());
  });
  for (const auto& table : game_table::kTables) {
    FromGameFile(gameDir, table.file, [&](ByteView data) { TakeTableEntry(table, data, n, record); });
  }
}

// ExtractRaces goes through the same steps one slot at a time. Order and naming rule must stay the
// same in both, or the files foretold would not be the files written.
std::vector<std::string> ExtractedRaceFileNames(const RaceTable& races) {
  std::vector<std::string> names;
  std::set<std::string> taken;  // letter case aside: one file on Windows and macOS
  for (const auto& record : races) {
    names.push_back(NextFreeRaceFileName(RaceFileName(FixedTextToString(record.RaceName)), taken));
    taken.insert(LowerName(names.back()));
  }
  return names;
}

std::vector<std::string> RaceFilesExtractionWouldChange(const Workspace& ws, const fs::path& gameDir,
                                                        const RaceTable& races) {
  // The game's races are read into a copy, so asking the question leaves the caller's table as it
  // was.
  auto extracted = races;
  for (std::size_t n = 0; n < extracted.size(); ++n) ReadGameRace(gameDir, n, extracted[n]);
  const auto names = ExtractedRaceFileNames(extracted);
  std::vector<std::string> changed;
  for (std::size_t n = 0; n < extracted.size(); ++n) {
    const auto file = ws.Resolve(names[n]);
    if (OldRaceFileDiffers(file, extracted[n])) changed.push_back(PathToUtf8(file));
  }
  return changed;
}

bool ExtractRaces(const Workspace& ws, const fs::path& gameDir, RaceTable& races, const RaceFileSaved& saved) {
  ws.ui.Status(std::string(kExtractingRacesStatus));
  std::vector<fs::path> replaced;
  std::vector<std::pair<fs::path, fs::path>> kept;  // a replaced file, its copy
  const auto tellReplaced = [&] {
    if (!replaced.empty()) ws.ui.Inform("Extract Races", ReplacedNotice(replaced, kept));
  };
  // Read once, so that all copies kept by one extraction carry the same time.
  const auto now = std::chrono::system_clock::now();
  std::set<std::string> taken;
  bool allSaved = true;
  try {
    for (std::size_t n = 0; n < races.size(); ++n) {
      auto& record = races[n];
      ReadGameRace(gameDir, n, record);
      const auto name = NextFreeRaceFileName(RaceFileName(FixedTextToString(record.RaceName)), taken);
      // The name counts as taken even if the save below fails, so later slots get the names that
      // ExtractedRaceFileNames foretells.
      taken.insert(LowerName(name));
      const auto file = ws.Resolve(name);
      // Must be asked before SaveRace, after which the file would be there in either case.
      const bool existed = IsRegularFile(file);
      std::optional<fs::path> copy;
      // The comparison and the copy must come before the save, which writes over the old contents.
      if (OldRaceFileDiffers(file, record)) {
        try {
          copy = KeepReplacedRace(ws, file, now);
        } catch (const FileError& error) {
          // Never replaced unless kept: the slot keeps its old file.
          throw FileError(file, "is left as it was: the old file cannot be kept (" + std::string(error.what()) + ")");
        }
      }
      if (!SaveRace(ws, name, record)) {  // told; the slot goes on naming its old file
        allSaved = false;
        continue;
      }
      if (existed) replaced.push_back(file);
      if (existed && copy) kept.emplace_back(file, *copy);
      // Reached only after a successful save, so the caller does not point a slot at a file that
      // was not written.
      saved(n, name);
    }
  } catch (const std::exception&) {
    // The files replaced so far stay replaced, so the player is told of them before the error goes
    // on to the caller.
    tellReplaced();
    throw;
  }
  tellReplaced();
  return allSaved;
}

bool ExtractGameRaces(const Workspace& ws, const fs::path& gameDir, RaceTable& races, const RaceFileSaved& saved) {
  HourglassScope hourglass(ws.ui);
  try {
    // When an error arrives here, ExtractRaces has already shown its notice of replaced files, so
    // the warning follows it.
    return ExtractRaces(ws, gameDir, races, saved);
  } catch (const std::runtime_error& error) {
    ws.ui.Warn("Extract Races", std::string("Error extracting races: ") + error.what());
    return false;
  }
}

bool ExtractRacePictures(const Workspace& ws, const fs::path& gameDir) {
  const ScratchFiles scratch(ws);
  std::vector<fs::path> extracted;
  // Collects only the bitmaps that were really written, in the order of the calls; the list serves
  // both the record below and the final count.
  const auto extract = [&](std::string_view archive, int record, const std::string& name) {
    if (ExtractPicture(ws, gameDir, archive, record, name)) extracted.push_back(ws.InDataDir(name));
  };
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    extract("races.lbx", game_table::SmallPictureRecord(n), SmallDefaultBitmapName(n));
    extract("racesel.lbx", game_table::LargePictureRecord(n), LargeDefaultBitmapName(n));
  }
  try {
    // Runs after partial success too, so the bitmaps that were written are recorded even if others
    // failed. If the recording itself fails, the result is false although the bitmaps stay in the
    // folder.
    RecordExtractedBitmaps(ws, extracted);
  } catch (const FileError& error) {
    ws.ui.Warn("Extract Race Pictures", std::string("Error keeping what the pictures were: ") + error.what());
    return false;
  }
  return extracted.size() == 2 * kSlotCount;
}

}  // namespace vh
