// Names are 8-bit text in fixed-width fields. Two kinds occur: zero-terminated
// and zero-filled (all names), and blank-padded with no terminator (the tree
// comment, the picture paths).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vh {

// The field's bytes up to its first zero byte (all of them when it has none), as UTF-8.
std::string FixedTextToString(std::span<const std::uint8_t> field);

// Why the bytes of a name up to their first zero byte (all of them when they hold
// none) are no text, in words for the player: a control character other than the
// tab (0x01 to 0x1F, 0x7F), as the headers of pictures and programs hold. None
// for text, the empty one included.
std::optional<std::string> NameTextProblem(std::span<const std::uint8_t> bytes);

// Sets a zero-terminated field: the text's Windows-1252 bytes, cut to the field's
// width or to maxChars of them (what a designer's box holds), then zeros to the
// field's end. False (and the field unchanged) when the text has a character
// without a Windows-1252 code.
[[nodiscard]] bool SetFixedText(std::span<std::uint8_t> field, std::string_view utf8, std::size_t maxChars = SIZE_MAX);

// The text of a blank-padded field without the blanks that fill it up, as UTF-8.
std::string PaddedTextToString(std::span<const std::uint8_t> field);

// Sets a blank-padded field: the text cut to the field's width, padded with blanks.
// False (and the field unchanged) when the text cannot be encoded.
[[nodiscard]] bool SetPaddedText(std::span<std::uint8_t> field, std::string_view utf8);

}  // namespace vh
