// Just enough JSON for vh's --json output: strings escaped, numbers as they are.
#pragma once

#include <string>
#include <string_view>

namespace vh::cli {

std::string JsonString(std::string_view utf8);

}  // namespace vh::cli
