/*
 * Stands in for the user: each question is recorded first, then announced through asking, and only
 * then answered from the front of its queue. Because of that order, an asking callback can look at
 * the record or still queue the answer. Once a queue runs dry the calls answer like Cancel, so a
 * test cannot hang on a question.
 */
#include "support/ScriptedUserInterface.h"

namespace vh::test {

MessageAnswer ScriptedUserInterface::Message(MessageIcon icon, const std::string& title, const std::string& text,
                                             MessageButtons buttons) {
  messages.push_back({icon, title, text});
  if (asking) asking(title);
  // A box with just an OK button takes nothing from messageAnswers, so a script lists answers only
  // for real choices.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (messageAnswers.empty()) return MessageAnswer::Cancel;
  const auto answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

std::string ScriptedUserInterface::Prompt(const std::string& title, const std::string& text,
                                          const std::string& defaultAnswer) {
  prompts.push_back({title, text, defaultAnswer});
  if (asking) asking(title);
  if (promptAnswers.empty()) return "";
  auto answer = promptAnswers.front();
  promptAnswers.pop_front();
  return answer;
}

std::string ScriptedUserInterface::PromptDirectory(const std::string& title, const std::string& text,
                                                   const std::string& defaultAnswer) {
  auto answer = Prompt(title, text, defaultAnswer);
  // The flag is set after Prompt returns, so an asking callback still sees it as false.
  prompts.back().directory = true;
  return answer;
}

std::optional<std::string> ScriptedUserInterface::OpenFile(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  if (asking) asking(request.title);
  // A queued nullopt cancels this one dialog and leaves later answers in place.
  if (fileAnswers.empty()) return std::nullopt;
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUserInterface::SaveFile(const FileDialogRequest& request) {
  // Open and save dialogs share one queue and one record, in the order they come up.
  return OpenFile(request);
}

void ScriptedUserInterface::Hourglass(bool on) {
  hourglass = on;
  ++hourglassChanges;
}

void ScriptedUserInterface::Status(const std::string& text) { statuses.push_back(text); }

std::vector<RecordedMessage> ScriptedUserInterface::Warnings() const {
  std::vector<RecordedMessage> out;
  for (const auto& m : messages) {
    if (m.icon == MessageIcon::Warning) out.push_back(m);
  }
  return out;
}

}  // namespace vh::test
