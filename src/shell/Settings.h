// The settings file "MOO2VxHl.ini" (sections Main, Options, Races), read and
// written with the semantics of the Windows private-profile functions: missing
// file, section or key give the caller's default; a value read is cut to 254
// characters; every read writes the value it returns back to the file, so the key
// exists afterwards. Nothing is cached: each call reads or writes the file.
//
// Names and values are UTF-8 here; the file itself is Windows-1252 text. A
// write replaces the file through a temporary file and keeps every other
// section, key, comment and line as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vh {

// A stored integer that does not fit 16 bits. what() names the file, the key and the value.
class SettingsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Settings {
public:
  explicit Settings(std::filesystem::path file);

  const std::filesystem::path& path() const { return file_; }

  // The key's value read as an integer: its leading decimal digits with an optional
  // sign, 0 for text that does not start with one, the default for a missing or
  // empty value. Written back with PutIniInt. Throws SettingsError for a value
  // outside -32768..32767 (and then writes nothing).
  std::int16_t GetIniInt(std::string_view section, std::string_view key, std::int16_t defaultValue) const;

  // The key's text (or the default), at most 254 characters, cut at a NUL; written back.
  std::string GetIniString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

  // True when the file holds the key, whatever its value; only reads.
  bool HasIniKey(std::string_view section, std::string_view key) const;

  // Writes the value as decimal text ("1", "0", "-5"). Non-zero on success.
  std::int16_t PutIniInt(std::string_view section, std::string_view key, std::int16_t value) const;

  // Writes the text unchanged. Non-zero on success; 0 when the file cannot be read
  // or written, or when a name or the value cannot be stored (a character without
  // a Windows-1252 code, a line break, a NUL, an empty name). Failures show nothing.
  std::int16_t PutIniString(std::string_view section, std::string_view key, std::string_view value) const;

private:
  // The stored value as Windows-1252 bytes, cut as the platform's reader cuts it;
  // no result when the file, the section or the key is missing.
  std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;

  std::filesystem::path file_;
};

// Cuts the text at its first NUL character, in place; returns the length left.
std::int16_t TrimAtNull(std::string& text);

}  // namespace vh
