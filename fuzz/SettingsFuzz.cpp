// The settings file "MOO2VxHl.ini": the profile text kept line for line, and the
// four settings operations on every key the program uses. Each read writes its
// value back; a value written reads back as written; no other key changes. The
// file's text is what follows a byte-order mark; values read are UTF-8 text of at
// most 254 characters.
#include <array>
#include <string>

#include "FuzzSupport.h"
#include "base/AsciiCase.h"
#include "base/Bytes.h"
#include "base/ProfileText.h"
#include "shell/Settings.h"

namespace vh {
namespace {

using namespace fuzz;

struct Key {
  std::string_view section;
  std::string_view key;
};
constexpr std::array<Key, 6> kKeys = {{{"Main", "Installed"},
                                       {"Main", "GameDir"},
                                       {"Options", "Normalize"},
                                       {"Races", "Race1"},
                                       {"Races", "Race13"},
                                       {"races", "RACE5"}}};

bool SameKey(const Key& a, const Key& b) {
  return EqualsIgnoringCase(a.section, b.section) && EqualsIgnoringCase(a.key, b.key);
}

std::array<std::optional<std::string>, kKeys.size()> Values(const std::string& text) {
  const ProfileText profile(text);
  std::array<std::optional<std::string>, kKeys.size()> values;
  for (std::size_t i = 0; i < kKeys.size(); ++i) values[i] = profile.Find(kKeys[i].section, kKeys[i].key);
  return values;
}

// In memory: the text unchanged when nothing is set; one key set changes no other.
void CheckProfileText(const std::string& text) {
  VH_FUZZ_CHECK(ProfileText(text).Text() == text);
  const auto before = Values(text);
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    ProfileText profile(text);
    profile.Set(kKeys[i].section, kKeys[i].key, "C:\\MPS\\ORION2\\");
    VH_FUZZ_CHECK(profile.Find(kKeys[i].section, kKeys[i].key) == "C:\\MPS\\ORION2\\");
    const auto after = Values(profile.Text());
    for (std::size_t j = 0; j < kKeys.size(); ++j) {
      if (!SameKey(kKeys[i], kKeys[j])) VH_FUZZ_CHECK(after[j] == before[j]);
    }
  }
}

// The file's text after its byte-order mark.
std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = ReadScratch(path);
  std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

// The characters of well-formed UTF-8 text; none for other bytes.
std::optional<std::size_t> Utf8Characters(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int extra = lead < 0x80                   ? 0
                      : lead >= 0xC2 && lead < 0xE0 ? 1
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xF0 && lead < 0xF8 ? 3
                                                    : -1;
    if (extra < 0) return std::nullopt;
    for (int k = 0; k < extra; ++k, ++i) {
      if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return std::nullopt;
    }
  }
  return characters;
}

void CheckSettings(const std::string& text) {
  const auto path = WriteScratch("MOO2VxHl.ini", AsBytes(text));
  Settings settings(path);
  // Through the file, which each call reads and writes again: a key of each kind.
  for (const auto& name : {kKeys[0], kKeys[1], kKeys[5]}) {
    const auto [section, key] = name;
    VH_FUZZ_CHECK(settings.HasIniKey(section, key) == ProfileText(ReadText(path)).Find(section, key).has_value());
    // Integers: in range or refused; read again, the same number.
    try {
      const auto value = settings.GetIniInt(section, key, 7);
      VH_FUZZ_CHECK(settings.GetIniInt(section, key, 8) == value);
    } catch (const SettingsError&) {
    }
    const auto value = settings.GetIniString(section, key, "default");
    const auto characters = Utf8Characters(value);
    VH_FUZZ_CHECK(characters && *characters <= 254);  // at most 254 characters of the file's text
    // Written, a plain value reads back as written, and every other key keeps its value.
    const auto before = Values(ReadText(path));
    VH_FUZZ_CHECK(settings.PutIniString(section, key, "Alkari.rac") != 0);
    VH_FUZZ_CHECK(settings.GetIniString(section, key, "") == "Alkari.rac");
    const auto after = Values(ReadText(path));
    for (std::size_t j = 0; j < kKeys.size(); ++j) {
      if (!SameKey(kKeys[j], name)) VH_FUZZ_CHECK(after[j] == before[j]);
    }
  }
}

}  // namespace
}  // namespace vh

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  vh::CheckProfileText(text);
  vh::CheckSettings(text);
  return 0;
}
