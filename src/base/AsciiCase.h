// Comparing names without regard to the case of ASCII letters: settings keys,
// game file names, technology names in sorted lists.
#pragma once

#include <algorithm>
#include <string_view>

namespace vh {

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Alphabetical order: letters compared without their case, the exact text breaking a tie.
inline bool LessIgnoringCase(std::string_view a, std::string_view b) {
  const auto before = [](std::string_view x, std::string_view y) {
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
      return static_cast<unsigned char>(AsciiLower(p)) < static_cast<unsigned char>(AsciiLower(q));
    });
  };
  if (before(a, b)) return true;
  if (before(b, a)) return false;
  return a < b;
}

}  // namespace vh
