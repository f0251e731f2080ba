/*
 * Writes the bash and fish completion scripts from the command tree that DescribeCommandTree reads
 * out of the parser. Both scripts consist of generated tables or rules and fixed shell code, which
 * works out from the words typed so far which command is meant. The two meet in the full command
 * name, such as "vh lbx extract", and for an option in that name, a space and the option. A change
 * to how either side spells these keys has to be made on the other too.
 */
#include "cli/docs/Completion.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "base/TextJoin.h"
#include "cli/docs/CommandTree.h"

namespace vh::cli {
namespace {

// A value's completion in the bash script's words: @file, @dir, @none, @numbers:1:13.
std::string BashKind(const Completion& completion) {
  // These words must stay free of spaces: BashCompletion joins the kinds of a command's arguments
  // with spaces, and the script splits them there again.
  switch (completion.kind) {
    case Completion::Kind::File:
      return "@file";
    case Completion::Kind::Directory:
      return "@dir";
    case Completion::Kind::Numbers:
      return "@numbers:" + std::to_string(completion.first) + ":" + std::to_string(completion.last);
    case Completion::Kind::Nothing:
      break;
  }
  return "@none";
}

// The rest of _vh, after the opening and the tables that BashCompletion writes; it reads cur,
// prev, words and cword, which _init_completion sets. The loop steps over the value of an option
// that takes one. If that option is the word just before the cursor, the step leaves i at cword +
// 1, so i > cword means that the cursor is on the option's value. Beyond the listed arguments, a
// last kind such as @file+ is used again, without its +.
constexpr const char* kBashFunction = R"script(
  local path=vh count=0 i word kind
  # The command so far, and how many of its arguments come before the cursor.
  for ((i = 1; i < cword; i++)); do
    word=${words[i]}
    if [[ -n ${values["$path $word"]-} ]]; then
      ((i++))
    elif [[ $word != -* && " ${commands[$path]-} " == *" $word "* ]]; then
      path="$path $word"
      count=0
    elif [[ $word != -* ]]; then
      ((count++))
    fi
  done
  if ((i > cword)); then
    kind=${values["$path $prev"]-}
  elif [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "${options[$path]-}" -- "$cur"))
    return
  elif [[ -n ${commands[$path]-} ]]; then
    COMPREPLY=($(compgen -W "${commands[$path]}" -- "$cur"))
    return
  else
    local -a kinds=(${arguments[$path]-})
    kind=${kinds[count]-}
    if [[ -z $kind && ${#kinds[@]} -gt 0 && ${kinds[-1]} == *+ ]]; then kind=${kinds[-1]}; fi
    kind=${kind%+}
  fi
  case $kind in
    @file) _filedir ;;
    @dir) _filedir -d ;;
    @numbers:*)
      kind=${kind#@numbers:}
      COMPREPLY=($(compgen -W "$(seq "${kind%:*}" "${kind#*:}")" -- "$cur"))
      compopt -o nosort  # in numeric order, not 1 10 11 ... 2
      ;;
  esac
} &&
  complete -F _vh vh
)script";

// Text between fish's single quotes.
std::string FishQuoted(const std::string& text) {
  // Backslash and single quote are the two characters that fish lets a backslash escape between
  // single quotes; dollar signs and parentheses need nothing there. The text it's becomes 'it\'s'.
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\\' || c == '\'') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// A result begins with a space because it is appended straight to a complete line; an empty one
// means there is nothing to offer. The commands in parentheses are single-quoted so that fish runs
// them when completing, not when loading the script.
std::string FishValues(const Completion& completion) {
  switch (completion.kind) {
    case Completion::Kind::File:
      return " -F";
    case Completion::Kind::Directory:
      return " -a '(__fish_complete_directories (commandline -ct))'";
    case Completion::Kind::Numbers:
      // -k keeps them in numeric order, not 1 10 11 ... 2.
      return " -k -a '(seq " + std::to_string(completion.first) + " " + std::to_string(completion.last) + ")'";
    case Completion::Kind::Nothing:
      break;
  }
  return "";
}

// __vh_path follows the same walk as the bash loop, over the words before the cursor, and needs
// the two tables that FishCompletion sets. The line with -f turns file names off for vh as a
// whole, which is why FishValues has to ask for them with -F.
constexpr const char* kFishFunctions = R"script(
# The command being typed: "vh", "vh lbx", "vh lbx extract" ...
function __vh_path
    set -l path vh
    set -l tokens (commandline -opc)
    set -e tokens[1]
    set -l skip false
    for token in $tokens
        if $skip
            set skip false
        else if contains -- "$path $token" $__vh_values
            set skip true
        else if contains -- "$path $token" $__vh_commands
            set path "$path $token"
        end
    end
    echo $path
end

function __vh_at
    test (__vh_path) = "$argv"
end

complete -c vh -f
complete -c vh -s h -l help -d 'Print the help of the command and exit'
)script";

// The completions of one command: its name where its parent is typed, its options
// and what its arguments take.
void WriteFishCommand(std::ostringstream& script, const CommandDoc& command) {
  const auto at = " -n " + FishQuoted("__vh_at " + CommandName(command.path));
  if (!command.path.empty()) {
    // The name is offered one level up: for {"lbx", "extract"} the condition is "__vh_at vh lbx".
    // An empty path has no parent, hence the check above.
    const std::vector<std::string> parent(command.path.begin(), command.path.end() - 1);
    script << "complete -c vh -n " << FishQuoted("__vh_at " + CommandName(parent)) << " -a "
           << FishQuoted(command.path.back()) << " -d " << FishQuoted(command.description) << "\n";
  }
  for (const auto& option : command.options) {
    // fish's -l takes the name without its dashes, so "--palette" is cut to "palette"; the name
    // must begin with two dashes.
    script << "complete -c vh" << at << " -l " << option.name.substr(2);
    if (!option.valueName.empty()) {  // -r: a value, files among what is offered; -x: only what is offered
      script << (option.completion.kind == Completion::Kind::File ? " -r" : " -x") << FishValues(option.completion);
    }
    script << " -d " << FishQuoted(option.description) << "\n";
  }
  // fish does not tell one argument from the next: the command offers what any of them takes.
  std::vector<std::string> offered;
  for (const auto& argument : command.arguments) {
    const auto values = FishValues(argument.completion);
    // Two arguments that both take a file would give the same line twice, so a repeated value is
    // dropped.
    if (values.empty() || std::find(offered.begin(), offered.end(), values) != offered.end()) continue;
    offered.push_back(values);
    script << "complete -c vh" << at << values << "\n";
  }
}

}  // namespace

std::string BashCompletion(const CLI::App& app) {
  const auto commands = DescribeCommandTree(app);
  std::ostringstream script;
  script << "# bash completion of vh, written by the build from vh's own commands and options.\n"
         << "_vh() {\n  local cur prev words cword\n  _init_completion || return\n";
  script << "  local -A commands=(\n";
  for (const auto& command : commands) {
    if (!command.subcommands.empty()) {
      script << "    [\"" << CommandName(command.path) << "\"]=\"" << Join(command.subcommands, " ") << "\"\n";
    }
  }
  script << "  )\n  local -A options=(\n";
  for (const auto& command : commands) {
    std::vector<std::string> names = {"--help"};
    for (const auto& option : command.options) names.push_back(option.name);
    script << "    [\"" << CommandName(command.path) << "\"]=\"" << Join(names, " ") << "\"\n";
  }
  script << "  )\n  # The options that take a value, and what to offer for it.\n  local -A values=(\n";
  for (const auto& command : commands) {
    for (const auto& option : command.options) {
      if (option.valueName.empty()) continue;
      script << "    [\"" << CommandName(command.path) << " " << option.name << "\"]=" << BashKind(option.completion)
             << "\n";
    }
  }
  script << "  )\n  # What to offer for each argument; a last one ending in + repeats.\n  local -A arguments=(\n";
  for (const auto& command : commands) {
    if (command.arguments.empty()) continue;
    std::vector<std::string> kinds;
    for (const auto& argument : command.arguments) {
      kinds.push_back(BashKind(argument.completion) + (argument.repeats ? "+" : ""));
    }
    script << "    [\"" << CommandName(command.path) << "\"]=\"" << Join(kinds, " ") << "\"\n";
  }
  // Comes last because the fixed code looks things up in the local tables above and closes the
  // function opened at the start.
  script << "  )" << kBashFunction;
  return script.str();
}

std::string FishCompletion(const CLI::App& app) {
  const auto commands = DescribeCommandTree(app);
  std::ostringstream script;
  script << "# fish completion of vh, written by the build from vh's own commands and options.\n";
  script << "set -g __vh_commands";
  for (const auto& command : commands) {
    for (const auto& subcommand : command.subcommands) {
      script << " " << FishQuoted(CommandName(command.path) + " " + subcommand);
    }
  }
  script << "\nset -g __vh_values";
  for (const auto& command : commands) {
    for (const auto& option : command.options) {
      if (!option.valueName.empty()) script << " " << FishQuoted(CommandName(command.path) + " " + option.name);
    }
  }
  script << "\n" << kFishFunctions;
  for (const auto& command : commands) WriteFishCommand(script, command);
  return script.str();
}

}  // namespace vh::cli
