// Whether a message names a file. Game files are found whatever the case of
// their names, and a missing one is named as the program spells it, so the
// comparison ignores the case of ASCII letters.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "base/AsciiCase.h"
#include "base/PathText.h"

namespace vh::test {

inline bool MentionsFile(std::string_view text, const std::filesystem::path& path) {
  const auto name = PathToUtf8(path);
  return std::search(text.begin(), text.end(), name.begin(), name.end(),
                     [](char a, char b) { return AsciiLower(a) == AsciiLower(b); }) != text.end();
}

}  // namespace vh::test
