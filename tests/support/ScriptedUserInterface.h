// A user who answers from a script: every message is recorded, prompts and
// file dialogs take their answers from queues (an empty queue answers like
// Cancel), message boxes with more than an OK button take theirs from a queue too.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/UserInterface.h"

namespace vh::test {

struct RecordedMessage {
  MessageIcon icon;
  std::string title;
  std::string text;
  bool operator==(const RecordedMessage&) const = default;
};

struct RecordedPrompt {
  std::string title;
  std::string text;
  std::string defaultAnswer;
  bool directory = false;  // asked with PromptDirectory
};

class ScriptedUserInterface : public UserInterface {
 public:
  MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                        MessageButtons buttons) override;
  std::string Prompt(const std::string& title, const std::string& text, const std::string& defaultAnswer) override;
  std::string PromptDirectory(const std::string& title, const std::string& text,
                              const std::string& defaultAnswer) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  void Hourglass(bool on) override;
  void Status(const std::string& text) override;
  void Beep() override { ++beeps; }

  // Answers, taken in order.
  std::deque<std::string> promptAnswers;
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<MessageAnswer> messageAnswers;
  // Called as each message, prompt or file dialog comes up, with its title.
  std::function<void(const std::string& title)> asking;

  // What happened.
  std::vector<RecordedMessage> messages;
  std::vector<RecordedPrompt> prompts;
  std::vector<FileDialogRequest> fileDialogs;
  std::vector<std::string> statuses;
  int beeps = 0;
  bool hourglass = false;
  int hourglassChanges = 0;

  // Messages only with the warning icon.
  std::vector<RecordedMessage> Warnings() const;
};

}  // namespace vh::test
