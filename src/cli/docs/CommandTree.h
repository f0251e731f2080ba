// vh's command tree as its manual page and shell completions describe it: every
// command with its arguments and options, read from the parser that vh uses.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace vh::cli {

// What a shell may offer for a value.
struct Completion {
  enum class Kind { File, Directory, Numbers, Nothing };
  Kind kind = Kind::File;
  int first = 0;  // Numbers: first to last
  int last = 0;
};

// An argument (a positional value) or an option.
struct ArgumentDoc {
  std::string name;       // "FILE" for an argument, "--palette" for an option
  std::string valueName;  // the option's value as its help shows it ("FILE"); empty for a flag
  std::string description;
  bool required = false;
  bool repeats = false;               // an argument that takes one value or more
  std::vector<std::string> excludes;  // options that may not be given with this one
  Completion completion;
};

struct CommandDoc {
  std::vector<std::string> path;  // {"lbx", "extract"}; empty for vh itself
  std::string description;
  std::vector<std::string> subcommands;
  std::vector<ArgumentDoc> arguments;
  std::vector<ArgumentDoc> options;  // without --help, which every command takes
};

// vh itself first, then every command in the order vh defines them, each group
// of commands ("lbx") before its own.
std::vector<CommandDoc> DescribeCommandTree(const CLI::App& app);

// "vh lbx extract" for {"lbx", "extract"}.
std::string CommandName(const std::vector<std::string>& path);

}  // namespace vh::cli
