/*
 * Reads and edits text of "[section]" headers and "key=value" lines while leaving untouched lines
 * byte for byte as they were. The constructor splits the text into lines_, each with its own
 * ending, and Text joins them again. Find and Set both locate the header first and then search for
 * the key up to the next header, ignoring case. Set changes the line it finds or adds lines
 * through Insert, which shifts later indexes, so positions are looked up afresh in each call.
 */
#include "base/ProfileText.h"

#include "base/AsciiCase.h"

namespace vh {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The name of a section header line, or no result for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // Without a closing bracket find gives npos and the rest of the line is the name; text after a
  // bracket is ignored, so "[ Game ] x" names "Game".
  return Trim(line.substr(0, line.find(']')));
}

// Both views point into the parsed line and hold only while its text is unchanged.
struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "key=value" line; comments and other lines give none.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const auto trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  // The first equals sign divides the line: "a = b=c" has the key "a" and the value "b=c".
  const auto equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
  // Two characters are needed, since a lone quote would match itself as both ends. One matching
  // pair is removed, no more.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

ProfileText::ProfileText(std::string_view bytes, std::string_view newLineEnding) : ending_(newLineEnding) {
  // A line ends at CR LF, LF or a CR alone: a CR is never part of a name or a
  // value, so that whatever is added after a line cannot join it.
  while (!bytes.empty()) {
    const auto end = bytes.find_first_of("\r\n");
    Line line;
    if (end == std::string_view::npos) {
      line.text = std::string(bytes);
      bytes = {};
    } else {
      // "a\r\nb" becomes "a" with a two-byte ending and "b" with none; treating the CR alone would
      // add an empty line between them.
      const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
      line.text = std::string(bytes.substr(0, end));
      line.ending = crlf ? "\r\n" : std::string(1, bytes[end]);
      bytes.remove_prefix(end + line.ending.size());
    }
    lines_.push_back(std::move(line));
  }
  // Added lines follow the file's own line ending.
  if (!lines_.empty() && !lines_.front().ending.empty()) ending_ = lines_.front().ending;
}

std::optional<std::size_t> ProfileText::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].text);
    if (name && EqualsIgnoringCase(*name, section)) return i;
  }
  return std::nullopt;
}

// The search stops at the next header, so a key of the same name in a later section is not found.
// Of duplicates, the first counts.
std::optional<std::size_t> ProfileText::FindKey(std::size_t header, std::string_view key) const {
  for (auto i = header + 1; i < lines_.size() && !SectionName(lines_[i].text); ++i) {
    const auto line = ParseKeyLine(lines_[i].text);
    if (line && EqualsIgnoringCase(line->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
  const auto header = FindSection(section);
  if (!header) return std::nullopt;
  const auto at = FindKey(*header, key);
  if (!at) return std::nullopt;
  return std::string(Unquote(ParseKeyLine(lines_[*at].text)->value));
}

void ProfileText::Insert(std::size_t at, std::string text) {
  // The last line may have no ending; without one here, the added text would run on from it.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = ending_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), ending_});
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const auto header = FindSection(section);
  if (!header) {
    // A blank line sets the new section apart, unless the text is empty or already ends with a
    // blank line.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) Insert(lines_.size(), "");
    std::string header = "[";
    header += section;
    header += ']';
    Insert(lines_.size(), std::move(header));
    Insert(lines_.size(), std::string(key) + "=" + std::string(value));
    return;
  }
  if (const auto at = FindKey(*header, key)) {
    // The key keeps its spelling, while quotes and blanks around the equals sign go: Path = "x"
    // set to y becomes Path=y. The new string is complete before the assignment replaces the text
    // that the key's view points into.
    lines_[*at].text = std::string(ParseKeyLine(lines_[*at].text)->key) + "=" + std::string(value);
    return;
  }
  // The new key goes after the section's last non-blank line, ahead of the blank lines before the
  // next header. With the header at 0, a key at 1 and a blank at 2, last is 1 and the insertion is
  // at 2.
  auto last = *header;
  for (auto i = *header + 1; i < lines_.size() && !SectionName(lines_[i].text); ++i) {
    if (!Trim(lines_[i].text).empty()) last = i;
  }
  Insert(last + 1, std::string(key) + "=" + std::string(value));
}

std::string ProfileText::Text() const {
  std::string out;
  for (const auto& line : lines_) out += line.text + line.ending;
  return out;
}

}  // namespace vh
