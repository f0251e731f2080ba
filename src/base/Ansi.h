// Text in the game's files and in race files is 8-bit Windows-1252 ("ANSI");
// the rest of the program speaks UTF-8. These convert at that boundary.
//
// Every byte 0x00-0xFF reads as one character. The five bytes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control
// characters U+0081 ... U+009D, as Windows itself does, so any field survives a
// round trip unchanged. A character that Windows-1252 cannot encode is refused
// (EncodeAnsi gives no result); nothing ever writes a multi-byte sequence into a
// fixed field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vh {

// Windows-1252 bytes to UTF-8.
std::string DecodeAnsi(std::span<const std::uint8_t> bytes);

// UTF-8 to Windows-1252 bytes; no result when the text is not valid UTF-8 or
// holds a character without a Windows-1252 code.
std::optional<std::string> EncodeAnsi(std::string_view utf8);

// True when every character of the UTF-8 text has a Windows-1252 code.
bool IsAnsiEncodable(std::string_view utf8);

// Reads one UTF-8 sequence at text[i], advancing i past it; no result for a
// malformed one (an overlong form, a surrogate, a number past U+10FFFF).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace vh
