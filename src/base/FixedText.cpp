#include "base/FixedText.h"
#include "base/Bytes.h"

#include <algorithm>
#include <string>

#include "base/Ansi.h"

namespace vh {
namespace {

bool SetField(std::span<std::uint8_t> field, std::string_view utf8, std::uint8_t fill, std::size_t maxChars) {
  const auto encoded = EncodeAnsi(utf8);
  if (!encoded) return false;
  const auto count = std::min({encoded->size(), field.size(), maxChars});
  std::copy_n(AsBytes(*encoded).begin(), count, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(count), field.end(), fill);
  return true;
}

}  // namespace

std::string FixedTextToString(std::span<const std::uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return DecodeAnsi(field.first(static_cast<std::size_t>(end - field.begin())));
}

std::optional<std::string> NameTextProblem(std::span<const std::uint8_t> bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  // A tab has been typed into race names; the other control characters never are.
  const auto control =
      std::find_if(bytes.begin(), end, [](std::uint8_t c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
  if (control == end) return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  return "holds the control character 0x" + std::string{kHex[*control >> 4], kHex[*control & 0xF]} + " at byte " +
         std::to_string(control - bytes.begin());
}

bool SetFixedText(std::span<std::uint8_t> field, std::string_view utf8, std::size_t maxChars) {
  return SetField(field, utf8, 0, maxChars);
}

std::string PaddedTextToString(std::span<const std::uint8_t> field) {
  // Blanks inside the text stay, and a field of blanks alone gives an empty string.
  auto used = field.size();
  while (used > 0 && field[used - 1] == ' ') --used;
  return DecodeAnsi(field.first(used));
}

bool SetPaddedText(std::span<std::uint8_t> field, std::string_view utf8) {
  return SetField(field, utf8, ' ', SIZE_MAX);
}

}  // namespace vh
