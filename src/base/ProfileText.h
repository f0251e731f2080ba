// The text of a profile file of the classic sectioned kind, as the Windows
// private-profile functions read and write it: "[Section]" headers, one
// "key=value" per line, ";" comments. Section and key names match without
// regard to letter case (ASCII letters); blanks and tabs around names and
// values do not count. Works on the file's 8-bit bytes; every line that is
// not changed keeps its bytes and its line ending.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class ProfileText {
 public:
  // newLineEnding is used for lines added to a text that has none of its own.
  explicit ProfileText(std::string_view bytes, std::string_view newLineEnding = "\n");

  // The value of the key in the first section of that name: blanks around it
  // removed, and one pair of matching quotes (' or ") around it too, as the
  // platform's reader does. No result when the section or the key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // Sets the key's line to key=value, keeping the key's spelling in the file. A
  // missing key is added after the last line of its section that is not blank; a
  // missing section is added at the end. The caller keeps line breaks out of the
  // names and the value.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n", "\r", or "" for a last line without one
  };
  // Index of the header line of the first section of that name.
  std::optional<std::size_t> FindSection(std::string_view section) const;
  // Index of the key's line in the section whose header is at index header.
  std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;
  void Insert(std::size_t at, std::string text);

  std::vector<Line> lines_;
  std::string ending_;
};

}  // namespace vh
