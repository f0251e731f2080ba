// The settings file "MOO2VxHl.ini" (sections Main, Options, Races), read and
// written with the semantics of the Windows private-profile functions: missing
// file, section or key give the caller's default; a value read is cut to 254
// characters; every read stores the value it returns back into the file, so the
// key exists afterwards: a read is a write too, and none of them is const.
// Nothing is cached: each call reads or writes the file, except inside a
// SettingsTransaction, which writes it once at its end.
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
#include <vector>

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

// A settings file is a few lines; a far larger one is not ours to read whole.
inline constexpr std::uintmax_t kMaxSettingsSize = 1u << 20;

class Settings {
 public:
  explicit Settings(std::filesystem::path file);

  const std::filesystem::path& path() const { return file_; }

  // The key's value read as an integer: its leading decimal digits with an optional
  // sign, 0 for text that does not start with one, the default for a missing or
  // empty value. The read stores the value back (PutIniInt). Throws SettingsError
  // for a value outside -32768..32767 (and then writes nothing).
  std::int16_t GetIniInt(std::string_view section, std::string_view key, std::int16_t defaultValue);

  // The key's text (or the default), at most 254 characters, cut at a NUL. The read
  // stores the value back, except a value that was cut at 254 characters: the file
  // keeps it whole.
  std::string GetIniString(std::string_view section, std::string_view key, std::string_view defaultValue);

  // True when the file holds the key, whatever its value; only reads.
  bool HasIniKey(std::string_view section, std::string_view key) const;

  // Writes the value as decimal text ("1", "0", "-5"). Non-zero on success.
  std::int16_t PutIniInt(std::string_view section, std::string_view key, std::int16_t value);

  // Writes the text unchanged. Non-zero on success; 0 when Store would throw.
  std::int16_t PutIniString(std::string_view section, std::string_view key, std::string_view value);

  // Writes the text unchanged, or throws SettingsError saying why it cannot be
  // stored (longer than 254 characters, a line break or NUL in it, text that is
  // not UTF-8, an empty or unusable name, a file that cannot be read or written);
  // the file is then left as it was.
  void Store(std::string_view section, std::string_view key, std::string_view value);

  // The declared settings, by name. Get and GetWhole store the value they read back
  // (GetIniInt, GetIniString).
  std::int16_t Get(const IntSetting& setting);
  std::string Get(const TextSetting& setting);
  // Get, but a stored value longer than 254 characters throws SettingsError
  // instead of giving its first 254, which would name another folder.
  std::string GetWhole(const TextSetting& setting);
  bool Has(const IntSetting& setting) const { return HasIniKey(setting.section, setting.key); }
  bool Has(const TextSetting& setting) const { return HasIniKey(setting.section, setting.key); }
  void Store(const IntSetting& setting, std::int16_t value);
  void Store(const TextSetting& setting, std::string_view value);

 private:
  friend class SettingsTransaction;

  // The file's bytes: a byte-order mark, then the text.
  struct FileBytes {
    std::string mark;
    std::string text;
  };
  // What a transaction holds instead of the file.
  struct Held {
    FileBytes read;                 // the file as it was at the start
    std::string readError;          // why it could not be read; empty when it could
    std::string text;               // the text with the values stored since
    bool checkedWritable = false;   // the file was found writable at the first change
    std::vector<std::string> keys;  // the keys stored, for the message of a failed write
    int depth = 1;                  // the transactions open, nested
  };

  // The file's bytes, or those a transaction holds. Throws SettingsError when the
  // file cannot be read.
  FileBytes CurrentBytes() const;
  void BeginTransaction();
  // Ends a transaction; the outermost writes what changed (write false: never).
  void EndTransaction(bool write);

  // The stored value as UTF-8, cut as the platform's reader cuts it; no result
  // when the file, the section or the key is missing.
  std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
  // The stored value as UTF-8, uncut.
  std::optional<std::string> ReadWholeValue(std::string_view section, std::string_view key) const;
  // GetIniString; with refuseCut, GetWhole.
  std::string ReadText(std::string_view section, std::string_view key, std::string_view defaultValue, bool refuseCut);

  std::filesystem::path file_;
  std::optional<Held> held_;
};

// The settings' writes of one command, held so that the file is written once, by
// Commit, rather than at every Store and every read. Reads and stores in between
// work on the file's text as the transaction found it; the caller holds the data
// folder's lock, so no other run writes the file meanwhile. A Store still throws,
// having changed nothing, when the value cannot be stored, the file could not be
// read or (checked at the first change) cannot be written. Transactions nest; the
// outermost one writes. One left without Commit (an exception on its way) writes
// what was stored until then, as the Stores themselves did before, and drops a
// failure of that write for the one on its way.
class SettingsTransaction {
 public:
  explicit SettingsTransaction(Settings& settings);
  ~SettingsTransaction();
  SettingsTransaction(const SettingsTransaction&) = delete;
  SettingsTransaction& operator=(const SettingsTransaction&) = delete;

  // Writes the file, when this is the outermost transaction and a value changed.
  // Throws SettingsError naming the file, the keys and the cause when it cannot.
  void Commit();

 private:
  Settings& settings_;
  bool ended_ = false;
};

// Cuts the text at its first NUL character, in place; returns the length left.
std::int16_t TrimAtNull(std::string& text);

}  // namespace vh
