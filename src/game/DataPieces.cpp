#include "game/DataPieces.h"

#include <cstdio>
#include <optional>

#include "base/AtomicWrite.h"
#include "base/Bytes.h"
#include "base/FileError.h"
#include "base/FileFingerprint.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "base/ProfileText.h"
#include "game/GameDirectory.h"
#include "game/GameTables.h"
#include "game/RaceExport.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "lbx/PictureFiles.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// Where the game keeps its main palette and the races screen background.
constexpr int kMainPaletteRecord = 1;      // "fonts.lbx"
constexpr int kRacesBackgroundRecord = 0;  // "races.lbx"

// The game's own file: its backup when there is one, else the file itself.
fs::path GameOwnFile(const GameDirectoryListing& files, std::string_view name) {
  const auto backup = files.Resolve(BackupName(name));
  return IsRegularFile(backup) ? backup : files.Resolve(name);
}

// The bytes of a game file, given to make; any failure names the file.
template <class Make>
auto FromGameFile(const fs::path& path, Make make) {
  try {
    return make(ByteView(ReadFileBytes(path)));
  } catch (const FileError& error) {
    throw DataPieceError(error.what());
  } catch (const std::runtime_error& error) {
    throw DataPieceError(Quoted(path) + ": " + error.what());
  }
}

void WritePiece(const fs::path& path, ByteView bytes) {
  try {
    WriteFileAtomic(path, bytes);
  } catch (const FileError& error) {
    throw DataPieceError(error.what());
  }
}

// What a file held, as the record keeps it: its size and an FNV-1a checksum.
std::string Fingerprint(ByteView bytes) { return ContentFingerprint(bytes); }

// The section of the record that keeps, for each file fingerprinted, its size
// and modification time with the fingerprint, so that a file that has not
// changed is not read again (the game files are megabytes, read at every start
// and export).
constexpr std::string_view kSeen = "Seen";

// The key of a file in kSeen: a checksum of its path, which may hold any character.
std::string SeenKey(const fs::path& path) {
  const auto text = PathToUtf8(fs::absolute(path));
  return "File " + ContentFingerprint(AsBytes(text));
}

// The record of which game files the pieces were made from ("DataPieces.ini" of
// the working directory), read once and written back after each change.
class PiecesRecord {
 public:
  explicit PiecesRecord(const Workspace& ws) : path_(ws.Resolve(kDataPiecesRecord)) {
    if (!IsRegularFile(path_)) return;
    try {
      const auto bytes = ReadFileBytes(path_, 64u << 10);
      text_ = ProfileText(AsText(bytes));
    } catch (const FileError&) {
      // A record that cannot be read makes every piece again.
    }
  }
  std::string Get(std::string_view section, std::string_view key) const {
    return text_.Find(section, key).value_or("");
  }
  void Set(std::string_view section, std::string_view key, std::string_view value) {
    text_.Set(section, key, value);
    changed_ = true;
  }
  void Save() {
    WritePiece(path_, AsBytes(text_.Text()));
    changed_ = false;
  }
  // Saves what was learnt of the files fingerprinted, when anything was.
  void SaveWhenChanged() {
    if (changed_) Save();
  }

  // The file's fingerprint, read again only when its size or time differs from the recorded one.
  std::string FingerprintOf(const fs::path& path) {
    const auto key = SeenKey(path);
    try {
      if (const auto seen = FileFingerprint::FromText(Get(kSeen, key))) {
        if (seen->SameStat(FileFingerprint::Stat(path))) return seen->content;
      }
      const auto now = FileFingerprint::Of(path);
      Set(kSeen, key, now.Text());
      return now.content;
    } catch (const FileError& error) {
      throw DataPieceError(error.what());
    }
  }

 private:
  fs::path path_;
  ProfileText text_{""};
  bool changed_ = false;
};

constexpr std::string_view kStrings = "EStrings";
constexpr std::string_view kPalette = "Palette";
constexpr std::string_view kSource = "Source";  // the game file's fingerprint
constexpr std::string_view kMade = "Made";      // the palette file's as this program wrote it
constexpr std::string_view kOwn = "Own";        // "1": a palette of the player's own, kept

// Makes both string pieces again unless they are there and were cut from the game's file as it is.
void MakeStringPieces(const Workspace& ws, const GameDirectoryListing& files, PiecesRecord& record) {
  const auto head = ws.Resolve(kStringsHeadPiece);
  const auto tail = ws.Resolve(kStringsTailPiece);
  const auto source = GameOwnFile(files, "estrings.lbx");
  const auto fingerprint = record.FingerprintOf(source);
  if (IsRegularFile(head) && IsRegularFile(tail) && record.Get(kStrings, kSource) == fingerprint) return;
  const auto pieces = FromGameFile(source, CutStringPieces);
  WritePiece(head, pieces.head);
  WritePiece(tail, pieces.tail);
  record.Set(kStrings, kSource, fingerprint);
  record.Save();
}

// The fingerprints of the game files the palette is made from.
std::string PaletteSource(const GameDirectoryListing& files, PiecesRecord& record) {
  return record.FingerprintOf(files.Resolve("fonts.lbx")) + ", " +
         record.FingerprintOf(GameOwnFile(files, "races.lbx"));
}

Bytes PaletteFromGame(const GameDirectoryListing& files) {
  const auto main = FromGameFile(files.Resolve("fonts.lbx"), MainPalette);
  return EncodePalette(FromGameFile(GameOwnFile(files, "races.lbx"),
                                    [&](ByteView races) { return WithRacesScreenColours(main, races); }));
}

void KeepOwnPalette(const Workspace& ws, PiecesRecord& record, const fs::path& palette) {
  record.Set(kPalette, kOwn, "1");
  record.Save();
  ws.ui.Inform("Palette", Quoted(palette) +
                              " is a palette of your own: it is kept, whichever game directory is used.  Delete it "
                              "to have the game's palette again.");
}

// The palette of the game in use, unless the player has put a palette of their own there.
void MakePalettePiece(const Workspace& ws, const GameDirectoryListing& files, PiecesRecord& record) {
  const auto path = ws.Resolve(kPaletteFileName);
  const auto made = record.Get(kPalette, kMade);
  std::optional<Bytes> fromGame;
  std::string source;  // the game files' fingerprints, computed once
  if (IsRegularFile(path)) {
    if (record.Get(kPalette, kOwn) == "1") return;
    const auto present = record.FingerprintOf(path);
    if (!made.empty() && present != made) return KeepOwnPalette(ws, record, path);  // replaced by the player
    if (present == made) {
      source = PaletteSource(files, record);
      if (record.Get(kPalette, kSource) == source) return;
    }
    if (made.empty()) {
      // A palette put there before the record was kept: the player's own unless it is the game's.
      fromGame = PaletteFromGame(files);
      if (present != Fingerprint(*fromGame)) return KeepOwnPalette(ws, record, path);
    }
  }
  if (!fromGame) fromGame = PaletteFromGame(files);
  if (source.empty()) source = PaletteSource(files, record);
  WritePiece(path, *fromGame);
  record.Set(kPalette, kOwn, "0");
  record.Set(kPalette, kMade, Fingerprint(*fromGame));
  record.Set(kPalette, kSource, source);
  record.Save();
}

}  // namespace

StringPieces CutStringPieces(ByteView estrings) {
  if (estrings.size() < kStringsHeadSize) {
    throw GameTableError("the file is " + std::to_string(estrings.size()) + " bytes long; the race names start at " +
                         std::to_string(kStringsHeadSize));
  }
  auto end = kStringsHeadSize;
  for (std::size_t n = 0; n < kSlotCount; ++n) end += RaceNameFromStrings(estrings, n).size();
  // The zero byte that ends the last name begins the tail.
  return {Bytes(estrings.begin(), estrings.begin() + static_cast<std::ptrdiff_t>(kStringsHeadSize)),
          Bytes(estrings.begin() + static_cast<std::ptrdiff_t>(end - 1), estrings.end())};
}

RawPalette MainPalette(ByteView fonts) { return ParsePalette(ExtractLbxRecord(fonts, kMainPaletteRecord)); }

RawPalette WithRacesScreenColours(RawPalette palette, ByteView races) {
  const auto background = ExtractLbxRecord(races, kRacesBackgroundRecord);
  const auto header = ParsePictureHeader(background);
  if (!header.HasOwnPalette()) return palette;
  for (std::size_t i = 0; i < header.ownColours; ++i) {
    const auto index = header.firstOwnColour + i;
    if (index >= kPaletteColours) break;
    palette[index] = GetRawColour(background, picture::OwnColour(i));
    CheckSixBit(palette[index], "own colour " + std::to_string(index) + " of the races screen");
  }
  return palette;
}

void MakeDataPieces(const Workspace& ws, const fs::path& gameDir) {
  PiecesRecord record(ws);
  const GameDirectoryListing files(gameDir);  // read once for all the lookups
  MakeStringPieces(ws, files, record);
  MakePalettePiece(ws, files, record);
  record.SaveWhenChanged();
}

void InstallPaletteFile(const Workspace& ws, const fs::path& source) {
  Palettes palettes;
  try {
    palettes = LoadPaletteFile(source);
  } catch (const std::runtime_error& error) {
    throw DataPieceError(error.what());
  }
  const auto path = ws.Resolve(kPaletteFileName);
  WritePiece(path, EncodePalette(palettes.raw));
  PiecesRecord record(ws);
  KeepOwnPalette(ws, record, path);
}

}  // namespace vh
