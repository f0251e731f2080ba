// The user of vh: messages go to stderr with their title, prompts are never
// answered (vh takes what it needs from its arguments), status lines (progress)
// go to stderr too, so that stdout carries only what a command prints.
#pragma once

#include <iosfwd>

#include "base/UserInterface.h"

namespace vh::cli {

class TerminalUserInterface : public UserInterface {
 public:
  explicit TerminalUserInterface(std::ostream& err) : err_(err) {}

  MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                        MessageButtons buttons) override;
  std::string Prompt(const std::string& title, const std::string& text, const std::string& defaultAnswer) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  void Hourglass(bool) override {}
  void Status(const std::string& text) override;
  void Beep() override {}
  // A line on stderr that is no failure: what vh waits for.
  void Note(const std::string& text);

 private:
  std::ostream& err_;
};

}  // namespace vh::cli
