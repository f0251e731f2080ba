/*
 * Keeps numbered copies of a saved game in a folder derived from its full path, and writes one of
 * them back on request. Backing up and restoring both reach that folder through the identity path
 * and its fingerprint, then compare the path recorded inside it, so two saved games whose
 * fingerprints collide do not mix their copies. The copies' file names are the only index:
 * generation and time are parsed from them at each listing, and the sorted order decides which
 * copy is newest and which are removed.
 */
#include "game/SavedGameBackup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "base/AtomicWrite.h"
#include "base/Bytes.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/Fnv1a.h"
#include "base/PathText.h"
#include "base/TimeStamp.h"
#include "game/SavedGame.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

constexpr std::uintmax_t kMaxPathFileSize = 64u << 10;

// A copy's file name: its generation, the time it was taken and the saved game's
// extension: "0003 20261221T171449Z.GAM".
std::string CopyName(std::uint64_t generation, std::chrono::system_clock::time_point time, const fs::path& extension) {
  auto number = std::to_string(generation);
  // Pads to at least four digits: 3 becomes "0003", while 12345 keeps its five.
  if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
  return number + " " + FileNameTime(time) + PathToUtf8(extension);
}

// The generation and the time of a copy's file name; none for a file of another form.
std::optional<SavedGameCopy> ParseCopyName(const fs::path& file) {
  const auto name = PathToUtf8(file.filename());
  const auto space = name.find(' ');
  if (space == std::string::npos || space == 0) return std::nullopt;
  SavedGameCopy copy{file, 0, ""};
  // The digits must run right up to the space, so the path record "Saved game path.txt" fails here
  // and is not taken for a copy; a number too large for 64 bits fails too.
  const auto [end, ec] = std::from_chars(name.data(), name.data() + space, copy.generation);
  if (ec != std::errc() || end != name.data() + space) return std::nullopt;
  // Sixteen characters are the length of "20261221T171449Z"; the extension after them is not
  // looked at.
  const auto takenAt = ReadableFileNameTime(std::string_view(name).substr(space + 1, 16));
  if (!takenAt) return std::nullopt;
  copy.takenAt = *takenAt;
  return copy;
}

// The path a copies folder was made for; none when it has no record of one.
std::optional<std::string> RecordedPath(const fs::path& folder) {
  const auto file = folder / PathFromUtf8(kSavedGamePathFile);
  if (!IsRegularFile(file)) return std::nullopt;
  const auto bytes = ReadFileBytes(file, kMaxPathFileSize);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<SavedGameCopy> CopiesIn(const fs::path& folder) {
  std::vector<SavedGameCopy> copies;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsRegularFile(it->path())) continue;
    if (auto copy = ParseCopyName(it->path())) copies.push_back(std::move(*copy));
  }
  // A failed open or increment ends the loop with ec set, so a partial listing is never returned
  // as the full one.
  if (ec) throw FileError(folder, "cannot be read: " + ec.message());
  // Directory order is unspecified, and callers take back() as the newest. Comparing numbers puts
  // 9999 before 10000, which sorting by name would reverse.
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.generation < b.generation; });
  return copies;
}

}  // namespace

fs::path SavedGameIdentity(const fs::path& game) {
  std::error_code ec;
  // Resolves only the part of the path that exists, so a saved game that has been deleted still
  // has an identity to find its copies by.
  auto full = fs::weakly_canonical(fs::absolute(game, ec), ec);
  return ec ? fs::absolute(game) : full;
}

fs::path SavedGameCopiesFolder(const Workspace& ws, const fs::path& game) {
  const auto identity = SavedGameIdentity(game);
  char fingerprint[17];
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx",
                static_cast<unsigned long long>(Fnv1a(AsBytes(PathToUtf8(identity)))));
  auto name = identity.filename();
  name += " ";
  name += fingerprint;
  return ws.workingDir / PathFromUtf8(kSavedGameBackupFolder) / name;
}

std::vector<SavedGameCopy> SavedGameCopies(const Workspace& ws, const fs::path& game) {
  const auto folder = SavedGameCopiesFolder(ws, game);
  // A missing record compares unequal to every path, so a folder without one yields no copies.
  if (RecordedPath(folder) != PathToUtf8(SavedGameIdentity(game))) return {};
  return CopiesIn(folder);
}

std::optional<SavedGameCopy> NewestSavedGameCopy(const Workspace& ws, const fs::path& game) {
  auto copies = SavedGameCopies(ws, game);
  if (copies.empty()) return std::nullopt;
  return copies.back();
}

void BackUpSavedGame(const Workspace& ws, const fs::path& game, ByteView bytes,
                     std::chrono::system_clock::time_point takenAt) {
  const auto folder = SavedGameCopiesFolder(ws, game);
  const auto identity = PathToUtf8(SavedGameIdentity(game));
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw FileError(folder, "cannot be made: " + ec.message());
  const auto recorded = RecordedPath(folder);
  // The record goes in before the first copy, because SavedGameCopies ignores a folder that lacks
  // it.
  if (!recorded) {
    const Bytes text(identity.begin(), identity.end());
    WriteFileAtomic(folder / PathFromUtf8(kSavedGamePathFile), text);
  } else if (*recorded != identity) {
    throw FileError(folder, "holds the copies of " + Quoted(*recorded) + ", another saved game");
  }
  auto copies = CopiesIn(folder);
  const auto generation = copies.empty() ? 1 : copies.back().generation + 1;
  WriteFileAtomic(folder / PathFromUtf8(CopyName(generation, takenAt, game.extension())), bytes);
  // The oldest go only once the new copy is whole.
  for (std::size_t i = 0; i + kSavedGameCopiesKept < copies.size() + 1; ++i) fs::remove(copies[i].file, ec);
}

bool RestoreSavedGame(const Workspace& ws, const std::string& path, std::optional<std::uint64_t> generation) {
  const auto game = ws.Resolve(path);
  std::optional<SavedGameCopy> copy;
  try {
    const auto copies = SavedGameCopies(ws, game);
    const auto chosen = std::ranges::find_if(copies, [&](const SavedGameCopy& c) {
      // With no copies the predicate is not called, so back() is never taken of an empty list.
      return generation ? c.generation == *generation : &c == &copies.back();
    });
    if (chosen == copies.end()) {
      const auto which = generation ? "copy " + std::to_string(*generation) : std::string("copy");
      ws.ui.Warn(kRestoreSavedGameTitle, "There is no " + which + " of " + Quoted(path) + " from before an update in " +
                                             Quoted(ws.workingDir / PathFromUtf8(kSavedGameBackupFolder)) + ".");
      return false;
    }
    copy = *chosen;
    const auto bytes = ReadFileBytes(copy->file, kMaxSavedGameSize);
    // Checked before the write, so a copy with a problem leaves the current saved game untouched.
    if (const auto problem = SavedGameProblem(bytes)) throw FileError(copy->file, *problem);
    WriteFileAtomic(game, bytes);
  } catch (const FileError& error) {
    ws.ui.Warn(kRestoreSavedGameTitle, "Error restoring saved game " + Quoted(path) + ": " + error.what());
    return false;
  }
  ws.ui.Inform(kRestoreSavedGameTitle,
               Quoted(path) + " is as it was before the update of " + copy->takenAt + " again.");
  return true;
}

}  // namespace vh
