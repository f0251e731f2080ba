/*
 * Encodes the whole text before touching the field, so a refused text changes nothing, then zeroes
 * the rest so that no older characters remain.
 */
#include "designer/BoxText.h"

#include <algorithm>

#include "base/Ansi.h"

namespace vh {

bool StoreBoxText(std::span<std::uint8_t> field, std::size_t maxChars, std::string_view utf8) {
  const auto encoded = EncodeAnsi(utf8);
  if (!encoded) return false;
  const auto count = std::min({encoded->size(), maxChars, field.size()});
  std::copy_n(reinterpret_cast<const std::uint8_t*>(encoded->data()), count, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(count), field.end(), std::uint8_t{0});
  return true;
}

}  // namespace vh
