// Joining texts into one: the lists of names in messages, records and scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vh {

// The parts one after another with the separator between each two.
inline std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

}  // namespace vh
