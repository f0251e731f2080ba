#include "game/RaceExtraction.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "base/FixedText.h"
#include "game/DefaultPictures.h"
#include "game/GameDirectory.h"
#include "game/RaceTables.h"
#include "lbx/LbxFiles.h"
#include "lbx/PictureFiles.h"
#include "race/RaceFile.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// The bytes of a game data file, handed to take; any failure names the file.
template <class Take>
void FromGameFile(std::string_view gameDir, std::string_view name, Take take) {
  const auto path = ResolveGameFile(gameDir, name);
  try {
    take(ByteView(ReadFileBytes(path)));
  } catch (const FileError& error) {
    throw GameTableError(error.what());
  } catch (const std::runtime_error& error) {
    throw GameTableError(Quoted(path) + ": " + error.what());
  }
}

// One picture record to a default bitmap, through the fixed "temp.bmp"; true when written.
bool ExtractPicture(const Workspace& ws, std::string_view gameDir, std::string_view archive, int record,
                    const std::string& bitmapName) {
  const auto picture = ws.InDataDir(ChangeExtension(bitmapName, "lb"));
  const bool converted = ExtractLbxRecordToFile(ws, ResolveGameFile(gameDir, archive), record, picture) &&
                         ConvertPictureToBitmap(ws, picture);
  std::error_code ec;
  fs::remove(picture, ec);
  if (!converted) return false;
  const auto bitmap = ws.InDataDir(bitmapName);
  fs::rename(ws.InDataDir(kTempBitmapName), bitmap, ec);
  if (ec) {
    ws.ui.Warn("Extract Race Pictures", "Error saving " + Quoted(bitmap) + ": " + ec.message());
    fs::remove(ws.InDataDir(kTempBitmapName), ec);
    return false;
  }
  return true;
}

}  // namespace

std::string SmallDefaultBitmapName(std::size_t n) { return "RaceS" + std::to_string(n) + ".bmp"; }
std::string LargeDefaultBitmapName(std::size_t n) { return "RaceL" + std::to_string(n) + ".bmp"; }

void ReadGameRace(std::string_view gameDir, std::size_t n, RaceRecord& record) {
  record.Version = kRaceFileVersion;
  record.Personality = kNoneChosen;
  record.Objective = kNoneChosen;
  record.SmallPicDefault = kDefaultPicture;
  record.LargePicDefault = kDefaultPicture;
  record.UseDefaultTree = kUsesDefaultTree;
  FromGameFile(gameDir, "estrings.lbx", [&](ByteView data) {
    const auto name = RaceNameFromStrings(data, n);
    std::copy(name.begin(), name.end(), record.RaceName.begin());
  });
  FromGameFile(gameDir, "racestuf.lbx", [&](ByteView data) { TakePicks(data, n, record); });
  FromGameFile(gameDir, "starname.lbx", [&](ByteView data) { TakeHomeStar(data, n, record); });
  FromGameFile(gameDir, "racename.lbx", [&](ByteView data) { TakeRulers(data, n, record); });
  FromGameFile(gameDir, "shipname.lbx", [&](ByteView data) { TakeShips(data, n, record); });
}

void ExtractRaces(const Workspace& ws, std::string_view gameDir, RaceTable& races, const RaceFileSaved& saved) {
  ws.ui.Status(std::string(kExtractingRacesStatus));
  std::string replaced;
  const auto tellReplaced = [&] {
    if (!replaced.empty()) ws.ui.Inform("Extract Races", "The game's own races replaced these race files: " + replaced);
  };
  try {
    for (std::size_t n = 0; n < races.size(); ++n) {
      auto& record = races[n];
      ReadGameRace(gameDir, n, record);
      const auto name = RaceFileName(FixedTextToString(record.RaceName));
      const bool existed = IsRegularFile(ws.Resolve(name));
      SaveRace(ws, name, record);
      if (existed) replaced += (replaced.empty() ? "" : ", ") + Quoted(ws.Resolve(name));
      saved(n, name);
    }
  } catch (const std::exception&) {
    tellReplaced();
    throw;
  }
  tellReplaced();
}

void ExtractRacesCommand(const Workspace& ws, std::string_view gameDir, RaceTable& races, const RaceFileSaved& saved) {
  HourglassScope hourglass(ws.ui);
  try {
    ExtractRaces(ws, gameDir, races, saved);
  } catch (const std::runtime_error& error) {
    ws.ui.Warn("Extract Races", std::string("Error extracting races: ") + error.what());
  }
}

void ExtractRacePictures(const Workspace& ws, std::string_view gameDir) {
  const ScratchFiles scratch(ws);
  std::vector<fs::path> extracted;
  const auto extract = [&](std::string_view archive, int record, const std::string& name) {
    if (ExtractPicture(ws, gameDir, archive, record, name)) extracted.push_back(ws.InDataDir(name));
  };
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    extract("races.lbx", game_table::SmallPictureRecord(n), SmallDefaultBitmapName(n));
    extract("racesel.lbx", game_table::LargePictureRecord(n), LargeDefaultBitmapName(n));
  }
  try {
    RecordExtractedBitmaps(ws, extracted);
  } catch (const FileError& error) {
    ws.ui.Warn("Extract Race Pictures", std::string("Error keeping what the pictures were: ") + error.what());
  }
}

}  // namespace vh
