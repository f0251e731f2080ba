#include "shell/Settings.h"

#include <system_error>

#include "base/Ansi.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "base/ProfileText.h"

namespace vh {
namespace {

// The platform's reader fills a buffer of 255 characters, its NUL included.
constexpr std::size_t kMaxValueLength = 254;
// A settings file is a few lines; a far larger one is not ours to read whole.
constexpr std::uintmax_t kMaxSettingsSize = 1u << 20;

std::string FromAnsi(std::string_view bytes) {
  return DecodeAnsi(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The file's bytes: empty when there is no file yet, no result when it exists
// but cannot be read (and so must not be replaced either).
std::optional<std::string> ReadProfileBytes(const std::filesystem::path& file) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  if (ec) return std::nullopt;
  if (!exists) return std::string();
  try {
    const auto bytes = ReadFileBytes(file, kMaxSettingsSize);
    return std::string(bytes.begin(), bytes.end());
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool IsStorable(std::string_view text, std::string_view forbidden) {
  return text.find_first_of(forbidden) == std::string_view::npos;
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
    if (value < 1'000'000'000) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::int16_t TrimAtNull(std::string& text) {
  const auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return static_cast<std::int16_t>(text.size());
}

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<std::string> Settings::ReadValue(std::string_view section, std::string_view key) const {
  const auto bytes = ReadProfileBytes(file_);
  const auto ansiSection = EncodeAnsi(section);
  const auto ansiKey = EncodeAnsi(key);
  if (!bytes || !ansiSection || !ansiKey) return std::nullopt;
  auto value = ProfileText(*bytes).Find(*ansiSection, *ansiKey);
  if (value) {
    if (value->size() > kMaxValueLength) value->resize(kMaxValueLength);
    TrimAtNull(*value);
  }
  return value;
}

std::string Settings::GetIniString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
  std::string result;
  if (const auto stored = ReadValue(section, key)) {
    result = FromAnsi(*stored);
  } else if (auto ansiDefault = EncodeAnsi(defaultValue)) {
    if (ansiDefault->size() > kMaxValueLength) ansiDefault->resize(kMaxValueLength);
    TrimAtNull(*ansiDefault);
    result = FromAnsi(*ansiDefault);
  } else {
    result = std::string(defaultValue);  // cannot be stored; written back it is refused
  }
  PutIniString(section, key, result);
  return result;
}

std::int16_t Settings::GetIniInt(std::string_view section, std::string_view key, std::int16_t defaultValue) const {
  const auto stored = ReadValue(section, key);
  const long long value = (stored && !stored->empty()) ? LeadingInteger(*stored) : defaultValue;
  if (value < -32768 || value > 32767) {
    throw SettingsError(Quoted(file_) + ": the value " + FromAnsi(*stored) + " of " + std::string(key) +
                        " in section [" + std::string(section) + "] is outside the range -32768 to 32767");
  }
  PutIniInt(section, key, static_cast<std::int16_t>(value));
  return static_cast<std::int16_t>(value);
}

bool Settings::HasIniKey(std::string_view section, std::string_view key) const {
  return ReadValue(section, key).has_value();
}

std::int16_t Settings::PutIniInt(std::string_view section, std::string_view key, std::int16_t value) const {
  return PutIniString(section, key, std::to_string(value));
}

std::int16_t Settings::PutIniString(std::string_view section, std::string_view key, std::string_view value) const {
  const auto ansiSection = EncodeAnsi(section);
  const auto ansiKey = EncodeAnsi(key);
  const auto ansiValue = EncodeAnsi(value);
  using namespace std::string_view_literals;
  constexpr auto kLineBreaks = "\r\n\0"sv;
  if (!ansiSection || !ansiKey || !ansiValue || ansiSection->empty() || ansiKey->empty() ||
      !IsStorable(*ansiSection, "\r\n\0]"sv) || !IsStorable(*ansiKey, "\r\n\0=[;"sv) ||
      !IsStorable(*ansiValue, kLineBreaks)) {
    return 0;
  }
  const auto old = ReadProfileBytes(file_);
  if (!old) return 0;
  ProfileText text(*old, kNativeLineEnding);
  text.Set(*ansiSection, *ansiKey, *ansiValue);
  const auto updated = text.Text();
  if (updated == *old) return 1;  // already as asked: nothing to write
  try {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    WriteFileAtomic(file_, ByteView(reinterpret_cast<const std::uint8_t*>(updated.data()), updated.size()));
  } catch (const FileError&) {
    return 0;
  }
  return 1;
}

}  // namespace vh
