/*
 * Turns paths into UTF-8 text and back, and gives that text the platform's separators. PathToUtf8
 * finishes with NativePathText, and DirectoryText and Quoted build on these two, so they spell a
 * path the same way.
 */
#include "base/PathText.h"

#include <algorithm>

#include "base/Platform.h"

namespace vh {

fs::path PathFromUtf8(std::string_view utf8) {
  // The char8_t string makes fs::path read the bytes as UTF-8; a plain char string would be taken
  // in the platform's own narrow encoding.
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const fs::path& path) {
  const auto text = path.u8string();
  return NativePathText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

std::string NativePathText(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', kPathSeparator);
  return text;
}

namespace {

// '/' ends a folder's name everywhere, '\' on Windows too.
std::string WithSeparator(std::string text) {
  constexpr char kPreferred = static_cast<char>(fs::path::preferred_separator);
  // The empty test comes first because back() needs a character. On Linux "saves" becomes
  // "saves/", while "saves/" stays as it is.
  if (text.empty() || (text.back() != '/' && text.back() != kPreferred)) text += kPreferred;
  return text;
}

}  // namespace

fs::path DirectoryFromText(std::string_view text) { return PathFromUtf8(WithSeparator(std::string(text))); }

std::string DirectoryText(const fs::path& dir) { return WithSeparator(PathToUtf8(dir)); }

std::string Quoted(const fs::path& path) { return Quoted(PathToUtf8(path)); }

// Appended piece by piece: GCC 12 at -O3 takes "'" + std::string(path) for an
// overlapping copy (-Wrestrict).
std::string Quoted(std::string_view path) {
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted += '\'';
  quoted += NativePathText(path);
  quoted += '\'';
  return quoted;
}

}  // namespace vh
