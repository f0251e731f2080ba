// Just enough JSON for vh's --json output: strings escaped, numbers as they are.
#pragma once

#include <string>
#include <string_view>

namespace vh::cli {

// A JSON string of the text; a byte that is no UTF-8 (a file name's) becomes U+FFFD.
std::string JsonString(std::string_view utf8);

}  // namespace vh::cli
