#include "game/ExportPlan.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "game/DefaultPictures.h"
#include "game/GameDirectory.h"
#include "game/GameRestore.h"
#include "game/GameTables.h"
#include "game/RaceExport.h"
#include "game/RaceExtraction.h"
#include "lbx/ColourMapping.h"
#include "lbx/FormatErrors.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "lbx/LbxFiles.h"
#include "race/CustomPicture.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// The string file pieces are a few tens of kilobytes.
constexpr std::uintmax_t kMaxPieceSize = 4u << 20;
// A bitmap of the largest picture is under 100 KB; anything far larger is no race picture.
constexpr std::uintmax_t kMaxBitmapSize = 16u << 20;

using game_table::kTables;

std::string SlotText(std::size_t n) { return "slot " + std::to_string(n + 1); }

// How a step of the plan that fails is told when it refuses the export.
struct Refusal {
  std::string_view context{};     // before a FileError's text, which names its file
  fs::path archive{};             // the archive an ArchiveError's text is about (it does not name it)
  std::string_view fault = ": ";  // between the archive's name and that text
};

// Runs one step of the plan; a FileError, or an ArchiveError of the archive
// named, becomes the ExportError that refuses the export.
template <typename Step>
auto Refusing(Step&& step, const Refusal& refusal = {}) -> decltype(step()) {
  try {
    return step();
  } catch (const FileError& error) {
    throw ExportError(std::string(refusal.context) + error.what());
  } catch (const ArchiveError& error) {
    if (refusal.archive.empty()) throw;
    throw ExportError(Quoted(refusal.archive) + std::string(refusal.fault) + error.what());
  }
}

// A slot whose race file could not be read holds no race; exporting it would
// write an empty name and zero picks over the game's race.
void CheckSlotsHoldRaces(const RaceTable& races) {
  for (std::size_t slot = 0; slot < races.size(); ++slot) {
    if (races[slot].RaceName[0] == 0) throw ExportError(SlotText(slot) + " holds no race");
  }
}

// Refuses a table too short for the place of the last slot.
void CheckTableRoom(const fs::path& path, const GameTable& table) {
  const auto size = Refusing([&] { return FileSize(path); });
  const auto end = table.End();
  if (size < end) {
    throw ExportError(Quoted(path) + " is " + std::to_string(size) +
                      " bytes long, too short for the race table that ends at " + std::to_string(end));
  }
}

// An archive known by its header: where its records lie, and their bytes.
class ArchiveFile {
 public:
  // Reads the header up to record last; throws ExportError naming the file.
  ArchiveFile(fs::path path, int last) : path_(std::move(path)) {
    Refusing([&] {
      FileReader file(path_);
      size_ = file.size();
      head_ = file.Read(0, static_cast<std::size_t>(std::min<std::uintmax_t>(size_, LbxHeadSize(last))));
    });
  }
  const fs::path& path() const { return path_; }

  LbxRecordPlace Place(int n) const {
    return Refusing([&] { return FindLbxRecord(head_, size_, n); }, {.archive = path_});
  }

  Bytes Record(int n) const {
    const auto place = Place(n);
    return Refusing(
        [&] {
          CheckLbxExtraction(place, n);
          return ReadFileRange(path_, static_cast<std::uintmax_t>(place.start),
                               static_cast<std::size_t>(place.length()));
        },
        {.archive = path_});
  }

 private:
  fs::path path_;
  std::uintmax_t size_ = 0;
  Bytes head_;
};

// One of the two pictures of every slot, and where the game's own ones are kept.
struct PictureArchive {
  std::string_view name;
  int (*record)(std::size_t n);
  std::string (*defaultBitmap)(std::size_t n);
  std::uint8_t limit;
  const char* what;  // as the player is told of it
};
constexpr PictureArchive kSmallPictures{"races.lbx", game_table::SmallPictureRecord, SmallDefaultBitmapName,
                                        kSmallPictureLimit, "small picture"};
constexpr PictureArchive kLargePictures{"racesel.lbx", game_table::LargePictureRecord, LargeDefaultBitmapName,
                                        kLargePictureLimit, "large picture"};

// The archive and its backup, which holds the game's own pictures.
struct PictureSources {
  PictureSources(const GameDirectoryListing& files, const PictureArchive& kind, const ExtractedBitmaps& extracted)
      : kind(kind), extracted(extracted), archive(files.Resolve(kind.name), kind.record(kSlotCount - 1)) {
    // Only a backup the restore would take holds the game's own pictures.
    const auto path = files.Resolve(BackupName(kind.name));
    if (!IsRegularFile(path)) return;
    try {
      CheckBackup(path, archive.path());
    } catch (const FileError&) {
      return;
    }
    backup.emplace(path, kind.record(kSlotCount - 1));
  }
  const PictureArchive& kind;
  const ExtractedBitmaps& extracted;  // which default bitmaps are the game's own pictures
  ArchiveFile archive;
  std::optional<ArchiveFile> backup;  // none: the default bitmaps are converted instead
};

// The palettes a picture is made with, and the colours matched so far.
struct PictureColours {
  explicit PictureColours(const Palettes& palettes) : raw(palettes.raw), tables(palettes.game) {}
  const RawPalette& raw;
  MappingTables tables;
};

// The bitmap mapped to the palette and converted, in memory; none after a
// failure of the file operations, told as they tell it in failure.
std::optional<Bytes> ConvertedPicture(const fs::path& path, PictureColours& colours, std::uint8_t limit,
                                      std::optional<ExportWarning>& failure) {
  const auto bitmap = Refusing([&] { return ReadFileBytes(path, kMaxBitmapSize); });
  try {
    return MapBitmapToPicture(bitmap, colours.tables, limit, colours.raw);
  } catch (const OldBitmapError&) {
    failure = ExportWarning{"MapPalette", OldBitmapText(path)};
  } catch (const UnsupportedBitmapError& error) {
    failure = ExportWarning{"MapPalette", UnsupportedBitmapText(path, error)};
  } catch (const BitmapError& error) {
    throw ExportError(Quoted(path) + ": " + error.what());
  } catch (const DataFormatError& error) {
    failure = ExportWarning{"Bmp2LB", "Error converting " + Quoted(path) + " to MOO2 picture format: " + error.what()};
  }
  return std::nullopt;
}

// The custom picture's bitmap when the record names one that exists; none for the default.
std::optional<fs::path> CustomBitmap(std::int16_t flag, const PicPath& path, const fs::path& raceFolder,
                                     std::vector<ExportWarning>& warnings) {
  if (flag == kDefaultPicture) return std::nullopt;
  if (auto file = CustomPictureFile(raceFolder, flag, path)) return file;
  warnings.push_back(
      {kExportTitle, "Cannot find file " + Quoted(PaddedTextToString(path)) + ".  Using default image."});
  return std::nullopt;
}

// The write of one picture into its record; none when it is left out (a warning naming it).
std::optional<GameFileWrite> PlanPicture(const Workspace& ws, const PictureSources& sources, PictureColours& colours,
                                         std::size_t n, std::int16_t flag, const PicPath& path,
                                         const fs::path& raceFolder, std::vector<ExportWarning>& warnings) {
  const auto& kind = sources.kind;
  const int record = kind.record(n);
  const auto place = sources.archive.Place(record);
  std::optional<Bytes> picture;
  std::optional<ExportWarning> failure;
  if (const auto custom = CustomBitmap(flag, path, raceFolder, warnings)) {
    picture = ConvertedPicture(*custom, colours, kind.limit, failure);
  } else if (const auto bitmap = ws.InDataDir(kind.defaultBitmap(n));
             sources.backup && sources.extracted.Unchanged(bitmap)) {
    // The default picture goes back as the game had it: converting the bitmap
    // would lose a wide picture's own palette.
    picture = sources.backup->Record(record);
  } else {
    picture = ConvertedPicture(bitmap, colours, kind.limit, failure);
  }
  if (picture && static_cast<std::int64_t>(picture->size()) > place.length()) {
    failure = ExportWarning{"LBXport", "Exported file is longer than LBX record to be replaced.  Aborting..."};
    picture.reset();
  }
  if (!picture) {
    failure->leftOut = "the " + std::string(kind.what) + " of " + SlotText(n);
    warnings.push_back(std::move(*failure));
    return std::nullopt;
  }
  return GameFileWrite{sources.archive.path(), static_cast<std::uintmax_t>(place.start), std::move(*picture)};
}

std::vector<GameFileWrite> PlanPictures(const Workspace& ws, const PictureSources& small, const PictureSources& large,
                                        PictureColours& colours, std::size_t n, const RaceRecord& record,
                                        const fs::path& raceFolder, std::vector<ExportWarning>& warnings) {
  const auto& folder = raceFolder.empty() ? ws.workingDir : raceFolder;
  std::vector<GameFileWrite> writes;
  if (auto write = PlanPicture(ws, small, colours, n, record.SmallPicDefault, record.SmallPicPath, folder, warnings)) {
    writes.push_back(std::move(*write));
  }
  if (auto write = PlanPicture(ws, large, colours, n, record.LargePicDefault, record.LargePicPath, folder, warnings)) {
    writes.push_back(std::move(*write));
  }
  return writes;
}

// A file that cannot be written would stop the export half-way.
void CheckWritableFiles(const GameDirectoryListing& files) {
  for (const auto name : kExportedGameFiles) {
    const auto path = files.Resolve(name);
    Refusing([&] {
      if (!IsRegularFile(path)) throw FileError(path, "is missing");
      CheckWritable(path);
    });
  }
}

// The backups are the export's promise that the game files can be brought
// back: each must pass the check the restore makes.
std::vector<std::string> CheckedBackups(const GameDirectoryListing& files) {
  std::vector<std::string> backups;
  for (const auto name : kExportedGameFiles) {
    const auto backup = files.Resolve(BackupName(name));
    Refusing([&] { CheckBackupForRestore(name, backup, files.Resolve(name)); }, {.context = "the backup "});
    backups.push_back(PathToUtf8(backup.filename()));
  }
  return backups;
}

std::string OnDisk(const GameDirectoryListing& files, std::string_view name) {
  return PathToUtf8(files.Resolve(name).filename());
}

}  // namespace

Bytes StringFileWithNames(const Workspace& ws, const RaceTable& races) {
  const auto names = NamesBuffer(races);
  auto content = Refusing([&] { return ReadFileBytes(ws.Resolve(kStringsHeadPiece), kMaxPieceSize); });
  const auto tail = Refusing([&] { return ReadFileBytes(ws.Resolve(kStringsTailPiece), kMaxPieceSize); });
  // Pieces of another file would put the names where the game does not read them.
  if (content.size() != kStringsHeadSize || tail.empty() || tail.front() != 0) {
    throw ExportError("the string file pieces " + Quoted(ws.Resolve(kStringsHeadPiece)) + " and " +
                      Quoted(ws.Resolve(kStringsTailPiece)) + " are not those of the game's string file");
  }
  content.insert(content.end(), names.begin(), names.end());
  content.insert(content.end(), tail.begin(), tail.end());
  return content;
}

std::vector<GameFileWrite> PlanSlot(const Workspace& ws, const GameDirectoryListing& files, const Palettes& palettes,
                                    std::size_t n, const RaceRecord& record, const fs::path& raceFolder,
                                    std::vector<ExportWarning>& warnings) {
  std::vector<GameFileWrite> writes;
  for (const auto& table : kTables) {
    const auto path = files.Resolve(table.file);
    CheckTableRoom(path, table);
    writes.push_back({path, table.Place(n), TableEntry(table, record)});
  }
  const ExtractedBitmaps extracted(ws);
  const PictureSources small(files, kSmallPictures, extracted), large(files, kLargePictures, extracted);
  PictureColours colours(palettes);
  for (auto& write : PlanPictures(ws, small, large, colours, n, record, raceFolder, warnings)) {
    writes.push_back(std::move(write));
  }
  return writes;
}

void CheckExportable(const GameDirectoryListing& files, const RaceTable& races) {
  CheckSlotsHoldRaces(races);
  CheckWritableFiles(files);
  // A damaged file found now is not made the backup that an export promises.
  for (const auto& table : kTables) CheckTableRoom(files.Resolve(table.file), table);
  for (const auto& kind : {kSmallPictures, kLargePictures}) {
    const auto path = files.Resolve(kind.name);
    Refusing([&] { CheckLbxArchiveFile(path); }, {.archive = path, .fault = " is not an LBX archive of its size: "});
  }
}

namespace {

// PlanExport, throwing ExportError for what refuses the export.
void PlanInto(ExportPlan& plan, const Workspace& ws, const GameDirectoryListing& files, const RaceTable& races,
              const Palettes& palettes, const RaceFolders& folders) {
  auto& outcome = plan.outcome;
  outcome.backups = CheckedBackups(files);

  ws.ui.Status(std::string(kExportingNamesStatus));
  const auto strings = files.Resolve("estrings.lbx");
  try {
    // Quirk of the game's string file: longer names lengthen it, and its record
    // table is left as it is. Shorter ones leave its last bytes as they were.
    plan.writes.push_back({strings, 0, StringFileWithNames(ws, races), /*mayGrow=*/true});
    outcome.writtenFiles.push_back(OnDisk(files, "estrings.lbx"));
  } catch (const std::runtime_error& error) {
    outcome.warnings.push_back(
        {"Export Names", std::string("Error exporting race names: ") + error.what(), "the race names"});
  }

  for (const auto& table : kTables) {
    const auto path = files.Resolve(table.file);
    CheckTableRoom(path, table);
    plan.writes.push_back({path, table.first, TableBlock(table, races)});
    outcome.writtenFiles.push_back(OnDisk(files, table.file));
  }

  const ExtractedBitmaps extracted(ws);
  const PictureSources small(files, kSmallPictures, extracted), large(files, kLargePictures, extracted);
  std::vector<GameFileWrite> smallWrites, largeWrites;
  PictureColours colours(palettes);
  for (std::size_t n = 0; n < races.size(); ++n) {
    ws.ui.Status(FixedTextToString(races[n].RaceName) + " (" + std::to_string(n + 1) + "/" +
                 std::to_string(kSlotCount) + ")");
    for (auto& write : PlanPictures(ws, small, large, colours, n, races[n], folders[n], outcome.warnings)) {
      (write.file == small.archive.path() ? smallWrites : largeWrites).push_back(std::move(write));
    }
  }
  for (auto* writes : {&smallWrites, &largeWrites}) {
    if (writes->empty()) continue;
    outcome.writtenFiles.push_back(PathToUtf8(writes->front().file.filename()));
    for (auto& write : *writes) plan.writes.push_back(std::move(write));
  }
}

}  // namespace

ExportPlan PlanExport(const Workspace& ws, const GameDirectoryListing& files, const RaceTable& races,
                      const Palettes& palettes, const RaceFolders& folders) {
  ExportPlan plan;
  try {
    PlanInto(plan, ws, files, races, palettes, folders);
  } catch (const ExportError& error) {
    return {{}, EndedEarly(std::move(plan.outcome), ExportEnding::Refused, error.what())};
  }
  return plan;
}

void MakeGameFileWrites(std::span<const GameFileWrite> writes) {
  std::vector<PlacedBytes> pieces;
  for (std::size_t first = 0; first < writes.size();) {
    const auto& file = writes[first].file;
    const bool mayGrow = writes[first].mayGrow;
    pieces.clear();
    auto end = first;
    for (; end < writes.size() && writes[end].file == file && writes[end].mayGrow == mayGrow; ++end) {
      pieces.push_back({writes[end].offset, writes[end].bytes});
    }
    WriteInPlace(file, pieces, mayGrow);
    FlushFile(file);  // on the disk before the record of the export goes
    first = end;
  }
}

}  // namespace vh
