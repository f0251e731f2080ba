#include "cli/Json.h"

#include <cstdio>

#include "base/Ansi.h"

namespace vh::cli {

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    const auto start = i;
    const auto c = NextCodePoint(utf8, i);
    if (!c) {
      // A file name need not be UTF-8; JSON must be, so a stray byte stands as U+FFFD.
      out += "\\ufffd";
      i = start + 1;
      continue;
    }
    switch (*c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (*c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(*c));
          out += escaped;
        } else {
          out += utf8.substr(start, i - start);
        }
    }
  }
  return out + "\"";
}

}  // namespace vh::cli
