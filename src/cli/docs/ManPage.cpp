/*
 * Turns a parser's commands and options into roff source, built as one string in page order.
 * ManPage asks DescribeCommandTree for a list whose first entry is the program itself and whose
 * others are its commands: the first fills the OPTIONS section, the rest get a subsection apiece.
 * The writers append to one shared stream and end with a newline, because roff sees a request only
 * at the start of a line. Text from the parser goes through RoffText, while the fixed sections are
 * roff already and are copied as they stand.
 */
#include "cli/docs/ManPage.h"

#include <cstdio>
#include <sstream>

#include "base/Ansi.h"
#include "cli/docs/CommandTree.h"

namespace vh::cli {
namespace {

// This text bypasses RoffText, so its hyphens and backslashes are escaped by hand, and a line that
// is meant as text must not begin with a dot or an apostrophe.
constexpr const char* kDescription = R"roff(.SH DESCRIPTION
.B vh
does from the command line what the desktop application
.BR varnex\-holl (6)
does: it prepares a game directory of
.IR "Master of Orion II" ,
chooses the race file of each of the game's thirteen race slots, writes the
slots' races into the game's data files and saved games, and converts the
game's pictures and archives.
.PP
It works on the same data folder and settings file as the desktop application
(see
.BR FILES ).
Run
.B vh init
once for a game directory before the commands that work on the game:
.BR slots ,
.BR slot ,
.BR export ,
.BR apply ,
.B extract
and
.BR restore .
.PP
Messages, each with its title, and the progress of a long command go to the
standard error; the standard output carries only what a command prints: lists,
descriptions and JSON.
)roff";

constexpr const char* kOptionsIntro = R"roff(.SH OPTIONS
Every command also takes
.BR \-h ", " \-\-help ,
which prints its arguments and options and exits.
)roff";

constexpr const char* kTail = R"roff(.SH "EXIT STATUS"
.TP
.B 0
The command did its work.
.TP
.B 1
A message reported a failure (a missing or damaged file, a game directory that
lacks data files, a file that cannot be written); what the message names is as
it was before the command.
.TP
.B 2
The command line is wrong: an unknown command or option, a missing argument, a
value out of range.
.SH ENVIRONMENT
.TP
.B XDG_CONFIG_HOME
The folder of the settings file, when set; else
.IR ~/.config .
.TP
.B XDG_DATA_HOME
The folder of the data folder, when set; else
.IR ~/.local/share .
.SH FILES
.TP
.I ~/.config/varnex\-holl/MOO2VxHl.ini
The settings: the game directory, the race normalization and the race file of
each slot.
.TP
.I ~/.local/share/varnex\-holl/
The data folder: the race files, the default technology tree
.IR default.tec ,
the palette
.IR lbPal.rgb ,
the pieces
.I EStrings.1
and
.I EStrings.2
of the game's string file, and the default race pictures
.IR RaceS0.bmp " to " RaceL12.bmp .
A race file named without a folder is found here.
.SH EXAMPLES
Try the program on a synthetic game:
.PP
.RS
.nf
vh sample\-game ~/moo2\-sample
vh init \-\-game ~/moo2\-sample
vh slots
.fi
.RE
.PP
Put a race of your own into slot 3 and write the races into the game:
.PP
.RS
.nf
vh slot 3 ~/races/Zorgon.rac
vh export
.fi
.RE
.PP
Make a photo a large race picture in the game's colours:
.PP
.RS
.nf
vh picture import photo.png portrait.bmp \-\-large \-\-dither
.fi
.RE
.SH "SEE ALSO"
.BR varnex\-holl (6)
)roff";

// The font codes go around the text after it is escaped; the other way round, RoffText would turn
// their backslashes into \e. "--help" becomes \fB\-\-help\fR.
std::string Bold(std::string_view text) { return "\\fB" + RoffText(text) + "\\fR"; }
std::string Italic(std::string_view text) { return "\\fI" + RoffText(text) + "\\fR"; }

// "--palette FILE" in its fonts.
std::string OptionUsage(const ArgumentDoc& option) {
  return option.valueName.empty() ? Bold(option.name) : Bold(option.name) + " " + Italic(option.valueName);
}

std::string ArgumentUsage(const ArgumentDoc& argument) {
  return Italic(argument.name) + (argument.repeats ? " .\\|.\\|." : "");
}

// One sentence: the description with a full stop.
std::string Sentence(const std::string& description) {
  // The test for empty comes first because back() needs a character. "Lists the slots" gains a
  // full stop, "Lists the slots." keeps its one, and an empty description stays empty.
  return RoffText(description) + (description.empty() || description.back() == '.' ? "" : ".");
}

void WriteSynopsis(std::ostringstream& page, const CommandDoc& command) {
  page << ".PP\n" << Bold(CommandName(command.path));
  if (!command.subcommands.empty()) page << " " << Italic("command");
  for (const auto& option : command.options) {
    // Square brackets mark what may be left out: a required option stands bare, an optional one
    // reads [--palette FILE].
    page << " " << (option.required ? OptionUsage(option) : "[" + OptionUsage(option) + "]");
  }
  for (const auto& argument : command.arguments) {
    page << " " << (argument.required ? ArgumentUsage(argument) : "[" + ArgumentUsage(argument) + "]");
  }
  page << "\n";
}

void WriteItems(std::ostringstream& page, const CommandDoc& command) {
  for (const auto& argument : command.arguments) {
    // .TP takes the next line as the hanging tag and the text after it as the paragraph, so the
    // newline between usage and description must stay.
    page << ".TP\n" << ArgumentUsage(argument) << "\n" << Sentence(argument.description) << "\n";
  }
  for (const auto& option : command.options) {
    page << ".TP\n" << OptionUsage(option) << "\n" << Sentence(option.description);
    // These sentences come before the newline that ends the description, so they run on in the
    // same paragraph.
    if (option.required) page << " Required.";
    for (const auto& other : option.excludes) page << " Not with " << Bold(other) << ".";
    page << "\n";
  }
}

void WriteCommand(std::ostringstream& page, const CommandDoc& command) {
  page << ".SS \"" << RoffText(CommandName(command.path)) << "\"\n";
  WriteSynopsis(page, command);
  page << ".PP\n" << Sentence(command.description) << "\n";
  if (!command.subcommands.empty()) {
    page << "The commands:";
    for (std::size_t n = 0; n < command.subcommands.size(); ++n) {
      page << (n == 0 ? " " : ", ") << Bold(command.subcommands[n]);
    }
    page << ".\n";
  }
  WriteItems(page, command);
}

}  // namespace

// The loop header has no step: NextCodePoint moves i past a sequence beyond ASCII, and the other
// path moves it by one byte. A new branch must advance i too.
std::string RoffText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Judged by what has been written, so the very first character counts as a line start. The \&
    // put there prints nothing but keeps a leading dot or apostrophe from making the line a
    // request.
    const bool lineStart = out.empty() || out.back() == '\n';
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c >= 0x80) {
      // A malformed sequence shows as the replacement character.
      const auto codePoint = NextCodePoint(text, i).value_or(U'\uFFFD');
      // At least four hex digits: U+00E9 becomes \[u00E9]. The highest code point, 10FFFF, needs
      // ten characters and the terminating zero, so the buffer has room.
      char name[16];
      std::snprintf(name, sizeof name, "\\[u%04X]", static_cast<unsigned>(codePoint));
      out += name;
      continue;
    }
    ++i;
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ManPage(const CLI::App& app, std::string_view version, std::string_view date) {
  const auto commands = DescribeCommandTree(app);
  // A reference into commands, which therefore has to stay alive and unchanged until the page is
  // done.
  const auto& vh = commands.front();
  std::ostringstream page;
  // The NAME line takes what follows the first ": " of the app's description, so "vh: a tool"
  // gives "a tool". The date goes in unescaped.
  page << ".\\\" The manual page of vh, written by the build from vh's own commands and options.\n"
       << ".TH VH 1 " << date << " \"Varnex Holl " << RoffText(version) << "\" \"User Commands\"\n"
       << ".SH NAME\nvh \\- " << RoffText(app.get_description().substr(app.get_description().find(": ") + 2))
       << "\n.SH SYNOPSIS\n"
       << Bold("vh") << " " << Italic("command") << " [" << Italic("option") << " .\\|.\\|.] [" << Italic("argument")
       << " .\\|.\\|.]\n.br\n"
       << Bold("vh") << " " << Bold("--help") << " | " << Bold("--version") << "\n"
       << kDescription << kOptionsIntro;
  WriteItems(page, vh);
  page << ".SH COMMANDS\n";
  // Starts at 1 because entry 0 is the program itself, whose options are already written above.
  for (std::size_t n = 1; n < commands.size(); ++n) WriteCommand(page, commands[n]);
  page << kTail;
  return page.str();
}

}  // namespace vh::cli
