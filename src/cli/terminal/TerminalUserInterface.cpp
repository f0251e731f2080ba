#include "cli/terminal/TerminalUserInterface.h"

#include <ostream>
#include <string>

namespace vh::cli {
namespace {

// One write for the whole line: stderr is unbuffered, and a line written piece by
// piece would cost a system call per piece, its newline alone included.
void WriteLine(std::ostream& stream, std::string line) {
  line += '\n';
  stream.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace

MessageAnswer TerminalUserInterface::Message(MessageIcon, const std::string& title, const std::string& text,
                                             MessageButtons buttons) {
  WriteLine(err_, title + ": " + text);
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::string TerminalUserInterface::Prompt(const std::string& title, const std::string& text, const std::string&) {
  // vh never asks: a question it would have to ask is missing information.
  WriteLine(err_, title + ": " + text);
  return "";
}

std::optional<std::string> TerminalUserInterface::OpenFile(const FileDialogRequest& request) {
  WriteLine(err_, request.title + ": no file given");
  return std::nullopt;
}

std::optional<std::string> TerminalUserInterface::SaveFile(const FileDialogRequest& request) {
  return OpenFile(request);
}

void TerminalUserInterface::Status(const std::string& text) { WriteLine(err_, text); }

void TerminalUserInterface::Note(const std::string& text) { WriteLine(err_, text); }

}  // namespace vh::cli
