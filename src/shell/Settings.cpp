/*
 * Keeps settings as sections of keys in a text file that ProfileText searches and edits. Reads get
 * their text from CurrentBytes: the file itself, or the copy held while a transaction is open.
 * Every change goes through Store, which checks it, edits the whole text and either writes the
 * file at once or changes the held copy, which the end of the outermost transaction writes in one
 * go. The Get functions also write back the value they return, so reading a missing key adds it
 * with its default. Store reports failure with SettingsError, the Put functions with 0.
 */
#include "shell/Settings.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "base/Ansi.h"
#include "base/AtomicWrite.h"
#include "base/Bytes.h"
#include "base/FileError.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "base/ProfileText.h"

namespace vh {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The number of characters of UTF-8 text; none when it is not well-formed UTF-8.
std::optional<std::size_t> Utf8Length(std::string_view text) {
  std::size_t characters = 0;
  // The loop header only counts; NextCodePoint moves i past each character.
  for (std::size_t i = 0; i < text.size(); ++characters) {
    if (!NextCodePoint(text, i)) return std::nullopt;
  }
  return characters;
}

// The first count characters of UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t taken = 0; i < text.size() && taken < count; ++taken) {
    // One step takes a lead byte and the continuation bytes (10xxxxxx) after it, so the cut never
    // splits a character: "é", two bytes, counts as one.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(text.substr(0, i));
}

// A stored value as text: UTF-8 as this program writes it, Windows-1252 as older
// versions did.
std::string FromStored(std::string_view bytes) {
  // UTF-8 is tried first because accented Windows-1252 text is seldom well-formed UTF-8: a lone E9
  // before "l" fails the check and is decoded as "é". Plain ASCII reads the same either way.
  if (Utf8Length(bytes)) return std::string(bytes);
  return DecodeAnsi(AsBytes(bytes));
}

// The file's bytes after a byte-order mark, and the mark.
struct ProfileBytes {
  std::string mark;
  std::string text;
};

// The file's bytes: empty when there is no file yet; a file that exists but
// cannot be read (and so must not be replaced either) throws SettingsError.
ProfileBytes ReadProfileBytes(const std::filesystem::path& file) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  if (ec) throw SettingsError(Quoted(file) + " cannot be read: " + ec.message());
  if (!exists) return {};
  try {
    const auto bytes = ReadFileBytes(file, kMaxSettingsSize);
    std::string text(bytes.begin(), bytes.end());
    // The mark is kept apart so that the profile text starts with its first real character, and so
    // that a later write can put the mark back.
    if (text.starts_with(kByteOrderMark)) return {std::string(kByteOrderMark), text.substr(kByteOrderMark.size())};
    return {"", std::move(text)};
  } catch (const FileError& error) {
    // Turned into SettingsError, the one kind of error the callers here catch when reading.
    throw SettingsError(error.what());
  }
}

// The integer as the platform's profile reader takes it: an optional sign, then
// the leading decimal digits; no digits give 0. Very long numbers saturate, so the
// range check still sees them.
long long LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Stops growing at ten digits, far from overflow: "99999999999", eleven nines, gives
    // 9999999999, still well outside the 16-bit range. "-12abc" gives -12.
    if (value < 1'000'000'000) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

// Why the name or value cannot be stored; empty when it can.
std::string Unstorable(std::string_view what, std::string_view text, std::string_view forbidden, bool isName) {
  const auto length = Utf8Length(text);
  if (!length) return std::string(what) + " is not UTF-8 text";
  if (isName && text.empty()) return std::string(what) + " is empty";
  if (text.find_first_of(forbidden) != std::string_view::npos) {
    return std::string(what) + " holds a line break, a NUL or a character that ends a name";
  }
  // Counts characters, not bytes, as the cut made on reading does.
  if (!isName && *length > kMaxSettingLength) {
    return std::string(what) + " is " + std::to_string(*length) + " characters long, and a setting holds at most " +
           std::to_string(kMaxSettingLength);
  }
  return "";
}

// Replaces the file with the bytes, making its folder first.
void WriteProfile(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ec;
  // The error is ignored here, since without the folder the write below fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  WriteFileAtomic(file, AsBytes(bytes));
}

// Why the file, where it is there, cannot take a write; empty when it can. A
// transaction asks before its first change, so that a Store fails where a write
// of its own would have.
std::string UnwritableReason(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return "";
  // Opening for both reading and writing does not truncate, so the probe leaves the contents as
  // they are.
  std::ofstream probe(file, std::ios::binary | std::ios::in | std::ios::out);
  if (!probe) return FileError(file, "cannot be opened for writing: " + std::generic_category().message(errno)).what();
  return "";
}

}  // namespace

std::int16_t TrimAtNull(std::string& text) {
  const auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return static_cast<std::int16_t>(text.size());
}

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {}

// Outside a transaction each call reads the file afresh. Inside one it returns the edited text, so
// that a read sees what was stored but not yet written.
Settings::FileBytes Settings::CurrentBytes() const {
  if (!held_) {
    auto bytes = ReadProfileBytes(file_);
    return {std::move(bytes.mark), std::move(bytes.text)};
  }
  // A read that failed when the transaction began is reported here, at each use, not at the
  // beginning.
  if (!held_->readError.empty()) throw SettingsError(held_->readError);
  return {held_->read.mark, held_->text};
}

std::optional<std::string> Settings::ReadWholeValue(std::string_view section, std::string_view key) const {
  std::optional<std::string> value;
  try {
    value = ProfileText(CurrentBytes().text).Find(section, key);
  } catch (const SettingsError&) {
    // An unreadable file looks like a missing value, so readers fall back to their defaults. Those
    // do not overwrite the file, because Store meets the same read error and refuses.
    return std::nullopt;
  }
  if (value) *value = FromStored(*value);
  return value;
}

std::optional<std::string> Settings::ReadValue(std::string_view section, std::string_view key) const {
  auto value = ReadWholeValue(section, key);
  if (value) {
    *value = FirstCharacters(*value, kMaxSettingLength);
    TrimAtNull(*value);
  }
  return value;
}

std::string Settings::GetIniString(std::string_view section, std::string_view key, std::string_view defaultValue) {
  return ReadText(section, key, defaultValue, false);
}

std::string Settings::ReadText(std::string_view section, std::string_view key, std::string_view defaultValue,
                               bool refuseCut) {
  std::string result;
  if (const auto whole = ReadWholeValue(section, key)) {
    if (refuseCut) {
      const auto length = Utf8Length(*whole).value_or(whole->size());
      // With no NUL, find gives npos, which is larger than the limit, so an overlong value is
      // refused. A NUL before the limit ends the value early enough that the cut loses nothing.
      if (length > kMaxSettingLength && whole->find('\0') >= kMaxSettingLength) {
        throw SettingsError(Quoted(file_) + ": the value of " + std::string(key) + " in section [" +
                            std::string(section) + "] is " + std::to_string(length) +
                            " characters long, and a setting holds at most " + std::to_string(kMaxSettingLength));
      }
    }
    result = FirstCharacters(*whole, kMaxSettingLength);
    TrimAtNull(result);
    // Written back cut, the value would name another file than the player's.
    if (result.size() < whole->size() && whole->find('\0') == std::string::npos) return result;
  } else {
    // A default that is not UTF-8 cannot be cut by characters and is returned whole up to a NUL;
    // the write below then refuses it without the caller noticing.
    result = Utf8Length(defaultValue) ? FirstCharacters(defaultValue, kMaxSettingLength) : std::string(defaultValue);
    TrimAtNull(result);
  }
  // The outcome is ignored on purpose of the result: the caller gets its value even when the
  // settings cannot be written.
  PutIniString(section, key, result);
  return result;
}

std::int16_t Settings::GetIniInt(std::string_view section, std::string_view key, std::int16_t defaultValue) {
  const auto stored = ReadValue(section, key);
  // An empty value counts as missing and gives the default, while text without leading digits
  // gives 0.
  const long long value = (stored && !stored->empty()) ? LeadingInteger(*stored) : defaultValue;
  if (value < -32768 || value > 32767) {
    throw SettingsError(Quoted(file_) + ": the value " + *stored + " of " + std::string(key) + " in section [" +
                        std::string(section) + "] is outside the range -32768 to 32767");
  }
  // Writes the number back in plain form, so a stored "12abc" becomes "12".
  PutIniInt(section, key, static_cast<std::int16_t>(value));
  return static_cast<std::int16_t>(value);
}

// True for a key with an empty value too; false also when the file cannot be read. Unlike the Get
// functions it writes nothing.
bool Settings::HasIniKey(std::string_view section, std::string_view key) const {
  return ReadValue(section, key).has_value();
}

std::int16_t Settings::PutIniInt(std::string_view section, std::string_view key, std::int16_t value) {
  return PutIniString(section, key, std::to_string(value));
}

std::int16_t Settings::PutIniString(std::string_view section, std::string_view key, std::string_view value) {
  try {
    Store(section, key, value);
    return 1;
  } catch (const SettingsError&) {
    return 0;
  }
}

void Settings::Store(std::string_view section, std::string_view key, std::string_view value) {
  using namespace std::string_view_literals;
  // The sv suffix matters: it keeps the NUL and the characters after it in the set, where a plain
  // literal would end at the NUL.
  auto why = Unstorable("the section name", section, "\r\n\0]"sv, true);
  if (why.empty()) why = Unstorable("the key", key, "\r\n\0=[;"sv, true);
  if (why.empty()) why = Unstorable("the value", value, "\r\n\0"sv, false);
  const auto refused = [&](const std::string& reason) {
    return SettingsError("Cannot store " + std::string(key) + "=" + std::string(value) + " in " + Quoted(file_) + ": " +
                         reason);
  };
  if (!why.empty()) throw refused(why);
  FileBytes old;
  try {
    old = CurrentBytes();
  } catch (const SettingsError& error) {
    throw refused(error.what());
  }
  ProfileText text(old.text, kNativeLineEnding);
  text.Set(section, key, value);
  if (text.Text() == old.text) return;  // already as asked: nothing to write
  // Unchanged text has returned by now, so a file that cannot be written causes an error only when
  // something would really change.
  if (held_) {
    if (!held_->checkedWritable) {
      if (const auto unwritable = UnwritableReason(file_); !unwritable.empty()) throw refused(unwritable);
      held_->checkedWritable = true;
    }
    held_->text = text.Text();
    // Kept so that a failed write at the end can name the settings it lost.
    held_->keys.emplace_back(key);
    return;
  }
  try {
    WriteProfile(file_, old.mark + text.Text());
  } catch (const FileError& error) {
    throw refused(error.what());
  }
}

void Settings::BeginTransaction() {
  // Only the outermost transaction reads the file; a nested one shares its copy and just adds to
  // the depth.
  if (held_) {
    ++held_->depth;
    return;
  }
  Held held;
  try {
    auto bytes = ReadProfileBytes(file_);
    held.read = {std::move(bytes.mark), std::move(bytes.text)};
  } catch (const SettingsError& error) {
    held.readError = error.what();
  }
  held.text = held.read.text;
  held_ = std::move(held);
}

void Settings::EndTransaction(bool write) {
  // Needs an open transaction. An inner end only counts down, and its write argument has no
  // effect.
  if (--held_->depth > 0) return;
  const auto held = std::move(*held_);
  // Closed before the write, so that a failure leaves no transaction open and later reads go to
  // the file again.
  held_.reset();
  // Changes that cancel each other out leave the text equal to what was read, and the file is not
  // touched.
  if (!write || held.text == held.read.text) return;
  try {
    WriteProfile(file_, held.read.mark + held.text);
  } catch (const FileError& error) {
    std::string keys;
    for (const auto& key : held.keys) keys += (keys.empty() ? "" : ", ") + key;
    throw SettingsError("Cannot store " + keys + " in " + Quoted(file_) + ": " + error.what());
  }
}

std::int16_t Settings::Get(const IntSetting& setting) {
  return GetIniInt(setting.section, setting.key, setting.defaultValue);
}

std::string Settings::Get(const TextSetting& setting) {
  return GetIniString(setting.section, setting.key, setting.defaultValue);
}

// Passes true for refuseCut: a value over the limit throws SettingsError, where Get would return
// its first characters.
std::string Settings::GetWhole(const TextSetting& setting) {
  return ReadText(setting.section, setting.key, setting.defaultValue, true);
}

void Settings::Store(const IntSetting& setting, std::int16_t value) {
  Store(setting.section, setting.key, std::to_string(value));
}

void Settings::Store(const TextSetting& setting, std::string_view value) { Store(setting.section, setting.key, value); }

SettingsTransaction::SettingsTransaction(Settings& settings) : settings_(settings) { settings_.BeginTransaction(); }

SettingsTransaction::~SettingsTransaction() {
  if (ended_) return;
  try {
    // Without a Commit the changes are still written, but a failure is swallowed, as a destructor
    // must not throw.
    settings_.EndTransaction(true);
  } catch (const SettingsError&) {
    // Left by an exception, which says what went wrong first.
  }
}

void SettingsTransaction::Commit() {
  // Set before the write, so that when it throws the destructor does not end the transaction a
  // second time.
  ended_ = true;
  settings_.EndTransaction(true);
}

}  // namespace vh
