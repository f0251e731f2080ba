// vh's shell completions, written from vh's own parser: the commands, the options,
// the slot numbers and file names where a command takes them.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace vh::cli {

// For bash-completion's folder of completions (completions/vh); uses its helpers.
std::string BashCompletion(const CLI::App& app);

// For fish's folder of completions (vendor_completions.d/vh.fish).
std::string FishCompletion(const CLI::App& app);

}  // namespace vh::cli
