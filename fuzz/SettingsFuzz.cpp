// The settings file "MOO2VxHl.ini": the profile text kept line for line, and the
// four settings operations on every key the program uses. Each read writes its
// value back; a value written reads back as written; no other key changes.
#include <array>
#include <string>

#include "FuzzSupport.h"
#include "base/Ansi.h"
#include "base/AsciiCase.h"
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

std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = ReadScratch(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

void CheckSettings(const std::string& text) {
  const auto path = WriteScratch("MOO2VxHl.ini", ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  const Settings settings(path);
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
    const auto stored = EncodeAnsi(value);
    VH_FUZZ_CHECK(stored && stored->size() <= 254);  // at most 254 characters of the file's text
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
