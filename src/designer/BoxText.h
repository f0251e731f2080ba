// Text typed into one of the designer's boxes, written into its fixed field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vh {

// Writes the Windows-1252 bytes of the text, at most maxChars of them, from the first
// byte of field, then zeros to the field's end. False, and the field unchanged, when
// the text has a character without a Windows-1252 code.
bool StoreBoxText(std::span<std::uint8_t> field, std::size_t maxChars, std::string_view utf8);

}  // namespace vh
