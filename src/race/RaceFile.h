// Race files (".rac"): one race record in the current layout, and the two
// older layouts that are still read and converted.
// Format: docs/formats/race-file.md
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Workspace.h"
#include "race/RaceRecord.h"

namespace vh {

enum class RaceLayout {
  Current,      // first Integer 950 to 952, 2143 bytes or more
  Version920,   // first Integer 920 or 930, at least 1627 bytes
  Unversioned,  // any other first Integer, at least 1328 bytes, beginning with a race name
};

// The layout of a race file's bytes; no result for bytes that are not a race file
// of the layout their first Integer selects (too short, or an unversioned file
// whose race name holds a control character other than the tab), which must
// then be neither read nor converted.
std::optional<RaceLayout> RaceLayoutOf(ByteView file);

// Reads a race file's bytes of the given layout into record. The current layout
// replaces the whole record; an older one fills only the parts it has, as the
// conversion does, and leaves the record in the current layout (Version 952).
void ParseRaceBytes(ByteView file, RaceLayout layout, RaceRecord& record);

// Thrown by LoadRaceFile for a file that cannot be read or is not a race file.
class RaceFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a race file of any layout without ever writing it; an old layout is
// converted in memory, onto an all-zero record.
RaceRecord LoadRaceFile(const std::filesystem::path& path);

// Fills record from the race file at path (bare names resolve against the
// working directory) and converts an old file to the current layout on disk.
// A failure is reported to the user and leaves the record as far as it was filled;
// true when the file was read.
bool ReadRace(const Workspace& ws, const std::string& path, RaceRecord& record);

// Sets the record's Version to 952 and writes it to path. A longer existing file
// keeps its bytes beyond the record. The file is replaced as a whole, so a failed
// write leaves the old file. A failure is reported to the user; true when saved.
[[nodiscard]] bool SaveRace(const Workspace& ws, const std::string& path, RaceRecord& record);

inline constexpr std::string_view kRaceFileExtension = ".rac";
// Race files are 1,328 bytes or a little more; anything far larger is not one.
inline constexpr std::uintmax_t kMaxRaceFileSize = 1u << 20;
inline constexpr std::string_view kAnyRaceFile = "*.rac";

// A bare file name from a race name: its first 8 ASCII letters and digits, then ".rac".
std::string RaceFileName(std::string_view raceName);

// The "Open Race" dialog (the main window's CDialog), proposing initialName.
FileDialogRequest OpenRaceRequest(std::string initialName = std::string(kAnyRaceFile));

}  // namespace vh
