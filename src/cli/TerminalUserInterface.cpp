/*
 * Stands in for a user at a terminal: nothing here waits for input. Messages and questions are
 * written to err_, status lines to out_. Warnings, prompts and file requests set failed_, which no
 * method here clears, so one failure outlasts later successes.
 */
#include "cli/TerminalUserInterface.h"

#include <ostream>

namespace vh::cli {

MessageAnswer TerminalUserInterface::Message(MessageIcon icon, const std::string& title, const std::string& text,
                                             MessageButtons buttons) {
  err_ << title << ": " << text << '\n';
  if (icon == MessageIcon::Warning) failed_ = true;
  // Nobody can agree to a question, so buttons other than a plain Ok are answered with Cancel.
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::string TerminalUserInterface::Prompt(const std::string& title, const std::string& text,
                                          const std::string&) {
  // vh never asks: a question it would have to ask is missing information.
  err_ << title << ": " << text << '\n';
  failed_ = true;
  return "";
}

std::optional<std::string> TerminalUserInterface::OpenFile(const FileDialogRequest& request) {
  err_ << request.title << ": no file given\n";
  failed_ = true;
  return std::nullopt;
}

std::optional<std::string> TerminalUserInterface::SaveFile(const FileDialogRequest& request) {
  return OpenFile(request);
}

void TerminalUserInterface::Status(const std::string& text) { out_ << text << '\n'; }

}  // namespace vh::cli
