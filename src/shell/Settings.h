// The settings file "MOO2VxHl.ini" (sections Main, Options, Races), read and
// written with the semantics of the Windows private-profile functions: missing
// file, section or key give the caller's default; a value read is cut to 254
// characters; every read writes the value it returns back to the file, so the key
// exists afterwards. Nothing is cached: each call reads or writes the file.
//
// The file is private to this program. Values are written as UTF-8, so a path
// in any language can be stored; a value that is not valid UTF-8 was written
// by an older version in Windows-1252 and is read as such. A leading UTF-8
// byte-order mark is skipped on reading and kept on writing. A write replaces
// the file through a temporary file and keeps every other section, key,
// comment and line as it was.
// Format: docs/formats/settings.md
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vh {

// A setting that cannot be read or stored. what() names the file, the key, the
// value and the reason.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most characters a value can have: the platform's reader fills a buffer of
// 255 characters, its NUL included.
inline constexpr std::size_t kMaxSettingLength = 254;

// A key of the settings with the default its readers use, declared once (see
// shell/SettingKeys.h) and used by name.
template <class Value>
struct Setting {
  std::string_view section;
  std::string key;
  Value defaultValue;
};
using IntSetting = Setting<std::int16_t>;
using TextSetting = Setting<std::string_view>;

class Settings {
 public:
  explicit Settings(std::filesystem::path file);

  const std::filesystem::path& path() const { return file_; }

  // The key's value read as an integer: its leading decimal digits with an optional
  // sign, 0 for text that does not start with one, the default for a missing or
  // empty value. Written back with PutIniInt. Throws SettingsError for a value
  // outside -32768..32767 (and then writes nothing).
  std::int16_t GetIniInt(std::string_view section, std::string_view key, std::int16_t defaultValue) const;

  // The key's text (or the default), at most 254 characters, cut at a NUL; written
  // back, except a value that was cut at 254 characters: the file keeps it whole.
  std::string GetIniString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

  // True when the file holds the key, whatever its value; only reads.
  bool HasIniKey(std::string_view section, std::string_view key) const;

  // Writes the value as decimal text ("1", "0", "-5"). Non-zero on success.
  std::int16_t PutIniInt(std::string_view section, std::string_view key, std::int16_t value) const;

  // Writes the text unchanged. Non-zero on success; 0 when Store would throw.
  std::int16_t PutIniString(std::string_view section, std::string_view key, std::string_view value) const;

  // Writes the text unchanged, or throws SettingsError saying why it cannot be
  // stored (longer than 254 characters, a line break or NUL in it, text that is
  // not UTF-8, an empty or unusable name, a file that cannot be read or written);
  // the file is then left as it was.
  void Store(std::string_view section, std::string_view key, std::string_view value) const;

  // The declared settings, by name.
  std::int16_t Get(const IntSetting& setting) const;
  std::string Get(const TextSetting& setting) const;
  // Get, but a stored value longer than 254 characters throws SettingsError
  // instead of giving its first 254, which would name another folder.
  std::string GetWhole(const TextSetting& setting) const;
  bool Has(const IntSetting& setting) const { return HasIniKey(setting.section, setting.key); }
  bool Has(const TextSetting& setting) const { return HasIniKey(setting.section, setting.key); }
  void Store(const IntSetting& setting, std::int16_t value) const;
  void Store(const TextSetting& setting, std::string_view value) const;

 private:
  // The stored value as UTF-8, cut as the platform's reader cuts it; no result
  // when the file, the section or the key is missing.
  std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
  // The stored value as UTF-8, uncut.
  std::optional<std::string> ReadWholeValue(std::string_view section, std::string_view key) const;
  // GetIniString; with refuseCut, GetWhole.
  std::string ReadText(std::string_view section, std::string_view key, std::string_view defaultValue,
                       bool refuseCut) const;

  std::filesystem::path file_;
};

// Cuts the text at its first NUL character, in place; returns the length left.
std::int16_t TrimAtNull(std::string& text);

}  // namespace vh
