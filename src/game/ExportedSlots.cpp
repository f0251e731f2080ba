/*
 * Compares the game's files with the backups beside them, slot by slot, and words the result for
 * the player. Each comparison adds the slots it finds to one shared set, so a slot that differs in
 * several files is listed once, and the list comes out in ascending order. Names are looked up
 * only afterwards, from the current string file.
 */
#include "game/ExportedSlots.h"

#include <functional>
#include <set>

#include "base/FileReads.h"
#include "base/FixedText.h"
#include "game/GameDirectory.h"
#include "game/GameTables.h"
#include "lbx/LbxFiles.h"
#include "race/RaceTable.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// Race n's part of one game file's bytes, of the file or of its backup.
using EntryOf = std::function<Bytes(ByteView file, std::size_t n)>;

void AddDiffering(const fs::path& gameDir, std::string_view name, const EntryOf& entry, std::set<std::size_t>& slots) {
  // A missing backup skips this file alone; the other files are still compared.
  if (!GameFileExists(gameDir, BackupName(name))) return;
  const auto now = ReadFileBytes(ResolveGameFile(gameDir, name));
  const auto before = ReadFileBytes(ResolveGameFile(gameDir, BackupName(name)));
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    // Only the slots' own entries count, so a difference elsewhere in the file marks no slot.
    if (entry(now, n) != entry(before, n)) slots.insert(n);
  }
}

// The returned function keeps a reference to table, which must therefore outlive it; the
// game_table constants passed here do.
EntryOf TableEntryOf(const GameTable& table) {
  return [&table](ByteView file, std::size_t n) {
    // Starts zeroed, so fields this table does not fill are equal on both sides. As the entry is
    // rebuilt from the record alone, bytes the record does not carry cannot make a slot differ.
    RaceRecord record{};
    TakeTableEntry(table, file, n, record);
    return TableEntry(table, record);
  };
}

// The small pictures, read record by record from the archive's header.
void AddDifferingPictures(const fs::path& gameDir, std::set<std::size_t>& slots) {
  constexpr std::string_view kArchive = "races.lbx";
  if (!GameFileExists(gameDir, BackupName(kArchive))) return;
  const auto now = ResolveGameFile(gameDir, kArchive);
  const auto before = ResolveGameFile(gameDir, BackupName(kArchive));
  for (std::size_t n = 0; n < kSlotCount; ++n) {
    const auto record = game_table::SmallPictureRecord(n);
    if (ReadLbxRecord(now, record) != ReadLbxRecord(before, record)) slots.insert(n);
  }
}

}  // namespace

std::vector<ExportedSlot> SlotsHoldingAnExport(const fs::path& gameDir) {
  std::set<std::size_t> differing;
  AddDiffering(gameDir, game_table::kRaceNames.file, RaceNameFromStrings, differing);
  AddDiffering(gameDir, game_table::kPicks.file, TableEntryOf(game_table::kPicks), differing);
  AddDiffering(gameDir, game_table::kRulers.file, TableEntryOf(game_table::kRulers), differing);
  AddDifferingPictures(gameDir, differing);
  std::vector<ExportedSlot> slots;
  // Without a difference the string file need not be read for names.
  if (differing.empty()) return slots;
  const auto strings = ReadFileBytes(ResolveGameFile(gameDir, game_table::kRaceNames.file));
  for (const auto n : differing) slots.push_back({n, FixedTextToString(RaceNameFromStrings(strings, n))});
  return slots;
}

std::string ExportHeldText(const std::vector<ExportedSlot>& slots) {
  std::string list;
  for (const auto& s : slots) {
    // Slots count from 0 but are shown from 1: slots 1 and 6 give "Slot 2 (...), slot 7 (...)".
    list += (list.empty() ? "Slot " : ", slot ") + std::to_string(s.slot + 1) + " (" + s.raceName + ")";
  }
  return "The game's files hold an export: " + list + (slots.size() == 1 ? " is a race" : " are races") +
         " of your own, not the game's.";
}

}  // namespace vh
