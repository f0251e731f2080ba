#include "game/RaceExport.h"

#include <optional>
#include <string>
#include <system_error>

#include "base/Files.h"
#include "base/FixedText.h"
#include "game/GameDirectory.h"
#include "game/GameRestore.h"
#include "game/RaceExtraction.h"
#include "game/RaceTables.h"
#include "lbx/LbxFiles.h"
#include "race/CustomPicture.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// The string file pieces are a few tens of kilobytes.
constexpr std::uintmax_t kMaxPieceSize = 4u << 20;

// One table of the game: the file and the place race n takes in it.
struct GameTable {
  std::string_view file;
  std::size_t (*place)(std::size_t n);
  std::size_t width;
};
constexpr GameTable kPicksTable{"racestuf.lbx", game_table::Picks, kPicksSize};
constexpr GameTable kHomeStarTable{"starname.lbx", game_table::HomeStar, game_table::kHomeStarWidth};
constexpr GameTable kRulersTable{"racename.lbx", game_table::Rulers, game_table::kRulersWidth};
constexpr GameTable kShipsTable{"shipname.lbx", game_table::Ships, game_table::kShipsWidth};
constexpr GameTable kTables[] = {kPicksTable, kHomeStarTable, kRulersTable, kShipsTable};

void WriteTable(const fs::path& gameDir, const GameTable& table, std::size_t n, ByteView bytes) {
  try {
    WriteInPlace(ResolveGameFile(gameDir, table.file), table.place(n), bytes);
  } catch (const FileError& error) {
    throw ExportError(error.what());
  }
}

// A slot whose race file could not be read holds no race; exporting it would
// write an empty name and zero picks over the game's race.
void CheckSlotsHoldRaces(const RaceTable& races) {
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    if (races[slot].RaceName[0] == 0) throw ExportError("slot " + std::to_string(slot + 1) + " holds no race");
  }
}

// Refuses a table too short for the place of the last slot before anything is written.
void CheckTableRoom(const fs::path& gameDir) {
  for (const auto& table : kTables) {
    const auto path = ResolveGameFile(gameDir, table.file);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) throw ExportError(Quoted(path) + ": cannot be read: " + ec.message());
    const auto end = table.place(kSlotCount - 1) + table.width;
    if (size < end) {
      throw ExportError(Quoted(path) + " is " + std::to_string(size) +
                        " bytes long, too short for the race table that ends at " + std::to_string(end));
    }
  }
}

// The backups of the two picture archives that can give the game's own pictures
// back, checked once for all slots; none where there is no usable backup.
struct PictureBackups {
  std::optional<fs::path> small;  // of "races.lbx"
  std::optional<fs::path> large;  // of "racesel.lbx"
};

std::optional<fs::path> UsableBackup(const fs::path& gameDir, std::string_view archive) {
  const auto backup = ResolveGameFile(gameDir, BackupName(archive));
  if (!IsRegularFile(backup)) return std::nullopt;
  try {
    CheckBackup(backup, ResolveGameFile(gameDir, archive));
    return backup;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

PictureBackups CheckPictureBackups(const fs::path& gameDir) {
  return {UsableBackup(gameDir, "races.lbx"), UsableBackup(gameDir, "racesel.lbx")};
}

// One of the two pictures of a slot.
struct PictureKind {
  std::string_view archive;
  int record;
  std::string defaultBitmap;
  std::uint8_t limit;
  std::int16_t flag;
  const PicPath& path;
  const fs::path& raceFolder;
  const std::optional<fs::path>& backup;
};

// The custom picture's bitmap when the record names one that exists; none for the default.
std::optional<fs::path> CustomBitmap(const Workspace& ws, const PictureKind& kind) {
  if (kind.flag == kDefaultPicture) return std::nullopt;
  if (auto file = CustomPictureFile(kind.raceFolder, kind.flag, kind.path)) return file;
  ws.ui.Warn("ExportRace", "Cannot find file " + Quoted(PaddedTextToString(kind.path)) + ".  Using default image.");
  return std::nullopt;
}

// The game's own record of the picture, from the archive's backup; none without a usable backup.
std::optional<Bytes> GameOwnPicture(const PictureKind& kind) {
  if (!kind.backup) return std::nullopt;
  try {
    return ReadLbxRecord(*kind.backup, kind.record);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

void ExportPicture(const Workspace& ws, const fs::path& gameDir, const Palettes& palettes, const PictureKind& kind) {
  const auto archive = ResolveGameFile(gameDir, kind.archive);
  const auto temp = ws.InDataDir(kTempPictureName);
  auto bitmap = CustomBitmap(ws, kind);
  try {
    if (!bitmap) {
      // The default picture goes back as the game had it: converting the bitmap
      // would lose a wide picture's own palette.
      if (const auto own = GameOwnPicture(kind)) {
        OverwriteFile(temp, *own);
        WriteLbxRecordFromFile(ws, archive, kind.record, temp);
        return;
      }
      bitmap = ws.InDataDir(kind.defaultBitmap);
    }
    if (!MapBitmapToPalette(ws, *bitmap, palettes.game, kind.limit)) return;
  } catch (const std::runtime_error& error) {
    throw ExportError(error.what());
  }
  if (!ConvertBitmapToPicture(ws, ws.InDataDir(kTempBitmapName), palettes.raw)) return;
  WriteLbxRecordFromFile(ws, archive, kind.record, temp);
}

void ExportSlot(const Workspace& ws, const fs::path& gameDir, const Palettes& palettes, std::size_t n,
                const RaceRecord& record, const fs::path& raceFolder, const PictureBackups& backups) {
  const auto& folder = raceFolder.empty() ? ws.workingDir : raceFolder;
  ws.ui.Status(FixedTextToString(record.RaceName) + " (" + std::to_string(n + 1) + "/" + std::to_string(kSlotCount) +
               ")");
  WriteTable(gameDir, kPicksTable, n, record.Picks);
  WriteTable(gameDir, kHomeStarTable, n, std::span(record.HomeworldName).first(game_table::kHomeStarWidth));
  WriteTable(gameDir, kRulersTable, n, RulersBlock(record));
  WriteTable(gameDir, kShipsTable, n, ShipsBlock(record));
  ExportPicture(ws, gameDir, palettes,
                {"races.lbx", game_table::SmallPictureRecord(n), SmallDefaultBitmapName(n), kSmallPictureLimit,
                 record.SmallPicDefault, record.SmallPicPath, folder, backups.small});
  ExportPicture(ws, gameDir, palettes,
                {"racesel.lbx", game_table::LargePictureRecord(n), LargeDefaultBitmapName(n), kLargePictureLimit,
                 record.LargePicDefault, record.LargePicPath, folder, backups.large});
}

}  // namespace

bool ExportNames(const Workspace& ws, const fs::path& gameDir, const RaceTable& races) {
  ws.ui.Status(std::string(kExportingNamesStatus));
  try {
    const auto names = NamesBuffer(races);
    auto content = ReadFileBytes(ws.Resolve(kStringsHeadPiece), kMaxPieceSize);
    const auto tail = ReadFileBytes(ws.Resolve(kStringsTailPiece), kMaxPieceSize);
    // Pieces of another file would put the names where the game does not read them.
    if (content.size() != kStringsHeadSize || tail.empty() || tail.front() != 0) {
      throw ExportError("the string file pieces are not those of the game's string file");
    }
    content.insert(content.end(), names.begin(), names.end());
    content.insert(content.end(), tail.begin(), tail.end());
    // Quirk of the game's string file: longer names lengthen it, and its record
    // table is left as it is. Shorter ones leave its last bytes as they were.
    WriteInPlace(ResolveGameFile(gameDir, "estrings.lbx"), 0, content, /*allowGrowth=*/true);
    return true;
  } catch (const std::runtime_error&) {
    ws.ui.Warn("Export Names", "Error exporting race names");
    return false;
  }
}

void ExportRace(const Workspace& ws, const fs::path& gameDir, const Palettes& palettes, std::size_t n,
                const RaceRecord& record, const fs::path& raceFolder) {
  ExportSlot(ws, gameDir, palettes, n, record, raceFolder, CheckPictureBackups(gameDir));
}

bool BackUpExportedFiles(const Workspace& ws, const fs::path& gameDir) {
  bool all = true;
  for (const auto name : kExportedGameFiles) {
    BackupFile(ws, gameDir, name);
    all = all && GameFileExists(gameDir, BackupName(name));
  }
  return all;
}

void ExportRaces(const Workspace& ws, const fs::path& gameDir, const RaceTable& races, const Palettes& palettes,
                 const RaceFolders& folders) {
  HourglassScope hourglass(ws.ui);
  const ScratchFiles scratch(ws);
  try {
    CheckSlotsHoldRaces(races);
    // A file that cannot be written would stop the export half-way.
    for (const auto name : kExportedGameFiles) {
      if (GameFileExists(gameDir, name)) CheckWritable(ResolveGameFile(gameDir, name));
    }
  } catch (const std::runtime_error& error) {
    ws.ui.Warn("ExportRace", std::string("Nothing was exported: ") + error.what());
    return;
  }
  if (!BackUpExportedFiles(ws, gameDir)) {
    ws.ui.Warn("ExportRace", "Nothing was exported: the game's files in " + Quoted(DirectoryText(gameDir)) +
                                 " could not all be backed up.");
    return;
  }
  try {
    CheckTableRoom(gameDir);
  } catch (const ExportError& error) {
    ws.ui.Warn("ExportRace", std::string("Nothing was exported: ") + error.what());
    return;
  }
  const bool namesWritten = ExportNames(ws, gameDir, races);
  const auto backups = CheckPictureBackups(gameDir);
  for (std::size_t n = 0; n < races.size(); ++n) {
    try {
      ExportSlot(ws, gameDir, palettes, n, races[n], folders[n], backups);
    } catch (const ExportError& error) {
      ws.ui.Warn("ExportRace", "The export stopped at slot " + std::to_string(n + 1) + ": " + error.what());
      return;
    }
  }
  std::string files;
  for (const auto name : kExportedGameFiles) {
    if (name == "estrings.lbx" && !namesWritten) continue;
    files += (files.empty() ? "" : ", ") + PathToUtf8(ResolveGameFile(gameDir, name).filename());
  }
  ws.ui.Inform("ExportRace",
               "The races of the 13 slots were written into " + Quoted(DirectoryText(gameDir)) + ": " + files + ".");
}

}  // namespace vh
