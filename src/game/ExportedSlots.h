// Whether the game's files hold an export: after one, "Extract Races" would read
// the player's own races back, stripped of what the game keeps no place for.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vh {

struct ExportedSlot {
  std::size_t slot = 0;
  std::string raceName;  // as the game's files hold it now, UTF-8
};

// The slots whose race in the game's files differs from what their backups hold
// (its name, picks, ruler names or small picture), in slot order; none when there
// is no backup. Throws std::runtime_error (GameTableError, FileError,
// RangeError, ArchiveError) when a file or its backup cannot be read.
std::vector<ExportedSlot> SlotsHoldingAnExport(const std::filesystem::path& gameDir);

// "The game's files hold an export: Slot 2 (Zorgon), slot 7 (Vorquel) are races
// of your own, not the game's." for one or more slots.
std::string ExportHeldText(const std::vector<ExportedSlot>& slots);

}  // namespace vh
