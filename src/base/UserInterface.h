// The one way the core reaches a person: message boxes, text prompts, file
// dialogs, the hourglass, status lines and the beep. The desktop application
// implements it with real dialogs, vh on the terminal, the tests with a
// scripted double.
#pragma once

#include <optional>
#include <string>

namespace vh {

enum class MessageIcon { Warning, Information, Question, None };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// The captions of a question's two answers where they are no yes and no ("&Fit",
// "Fi&ll"; "&" marks the access key): Yes stands for the first, No for the second.
struct AnswerCaptions {
  std::string yes;
  std::string no;
};

struct FileDialogRequest {
  std::string title;
  std::string filter;            // "MOO2 Race Files (*.rac)|*.rac|All Files (*.*)|*.*"
  std::string defaultExtension;  // ".rac"
  std::string initialName;       // "*.rac" or a proposed file name; with a folder, the dialog opens there
  std::string folder = {};       // where the dialog opens when initialName names no folder; none: as it likes
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A modal message box; the answer is the button pressed.
  virtual MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                                MessageButtons buttons = MessageButtons::Ok) = 0;
  // A question whose two answers have captions of their own (and Cancel with
  // YesNoCancel). Where buttons have no captions (vh, the tests), the text says
  // which answer is which.
  virtual MessageAnswer Ask(MessageIcon icon, const std::string& title, const std::string& text, MessageButtons buttons,
                            const AnswerCaptions& captions) {
    const auto plain = [](std::string caption) {
      std::erase(caption, '&');
      return caption;
    };
    return Message(icon, title, text + "\n\nYes: " + plain(captions.yes) + ".  No: " + plain(captions.no) + ".",
                   buttons);
  }
  // A modal text prompt with a default answer; Cancel gives "".
  virtual std::string Prompt(const std::string& title, const std::string& text, const std::string& defaultAnswer) = 0;
  // A text prompt for a directory; the desktop puts a "Browse..." button beside the
  // box that opens the folder chooser at the box's text. Cancel gives "". Where
  // there is no folder chooser (vh), it is the text prompt.
  virtual std::string PromptDirectory(const std::string& title, const std::string& text,
                                      const std::string& defaultAnswer) {
    return Prompt(title, text, defaultAnswer);
  }
  // Common file dialogs; no result when cancelled. Paths are UTF-8.
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
  // The screen's mouse pointer: hourglass on, or back to the arrow.
  virtual void Hourglass(bool on) = 0;
  // The status line of whichever status window is showing (start-up splash, export status).
  virtual void Status(const std::string& text) = 0;
  virtual void Beep() = 0;

  // A warning with one OK button: how a procedure reports a failure it handles.
  void Warn(const std::string& title, const std::string& text) { Message(MessageIcon::Warning, title, text); }
  // A completion notice.
  void Inform(const std::string& title, const std::string& text) { Message(MessageIcon::Information, title, text); }
};

// The hourglass for the life of a scope, back to the arrow on every way out.
class HourglassScope {
 public:
  explicit HourglassScope(UserInterface& ui) : ui_(ui) { ui_.Hourglass(true); }
  ~HourglassScope() { ui_.Hourglass(false); }
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;

 private:
  UserInterface& ui_;
};

}  // namespace vh
