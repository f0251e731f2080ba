// What a file held, as a record of the program keeps it: its size and an
// FNV-1a checksum of its bytes, with its modification time, so that a file of
// the same size and time can be taken as unchanged without reading it again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace vh {

// The size and checksum of the bytes, as "size checksum" (the checksum in 16 hex digits).
std::string ContentFingerprint(ByteView bytes);

struct FileFingerprint {
  std::uintmax_t size = 0;
  std::int64_t modified = 0;  // the file system's modification time, in its own ticks
  std::string content;        // ContentFingerprint of the bytes

  // Reads the file; throws FileError.
  static FileFingerprint Of(const std::filesystem::path& path);
  // The file's size and modification time alone; throws FileError.
  static FileFingerprint Stat(const std::filesystem::path& path);
  // "size modified checksum", as Text writes it; none for anything else.
  static std::optional<FileFingerprint> FromText(std::string_view text);
  std::string Text() const;

  // True when the file has the same size and time, or else the same bytes. Throws FileError.
  bool Matches(const std::filesystem::path& path) const;
  // True when size and time are those of the other (its content not compared).
  bool SameStat(const FileFingerprint& other) const { return size == other.size && modified == other.modified; }
};

}  // namespace vh
