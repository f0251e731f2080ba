// vh's manual page, vh.1, in the man macros of roff: the commands and options of
// vh's own parser, with the page's fixed sections around them.
#pragma once

#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace vh::cli {

// version "0.952", date "2026-12-21" (the release's).
std::string ManPage(const CLI::App& app, std::string_view version, std::string_view date);

// Text as roff prints it: hyphens as minus signs, backslashes escaped, and no
// line taken for a request; characters beyond ASCII by their Unicode names.
std::string RoffText(std::string_view text);

}  // namespace vh::cli
