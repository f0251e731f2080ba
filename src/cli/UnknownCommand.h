// What vh says of a mistyped command ("vh exprot"): the word it did not know and,
// when one is close, the command that was probably meant. CLI11 alone says only
// that a command is required.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace vh::cli {

// The message for the arguments (without the program's name) when one of them
// stands where a command of app, or of one of its commands, belongs and names
// none: "vh: unknown command 'exprot'; did you mean 'export'?". Empty when every
// such word names a command.
std::string UnknownCommandMessage(const CLI::App& app, const std::vector<std::string>& args);

// The number of single-character insertions, deletions, substitutions and swaps
// of neighbours that turn one word into the other.
std::size_t EditDistance(const std::string& from, const std::string& to);

}  // namespace vh::cli
