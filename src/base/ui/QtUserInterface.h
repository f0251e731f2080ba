// The core's user interface on the desktop: real Qt dialogs, the wait cursor,
// the status label of whichever status window is showing, and the system beep.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/UserInterface.h"

namespace vh::ui {

class QtUserInterface : public UserInterface {
 public:
  explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}

  MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                        MessageButtons buttons) override;
  MessageAnswer Ask(MessageIcon icon, const std::string& title, const std::string& text, MessageButtons buttons,
                    const AnswerCaptions& captions) override;
  std::string Prompt(const std::string& title, const std::string& text, const std::string& defaultAnswer) override;
  std::string PromptDirectory(const std::string& title, const std::string& text,
                              const std::string& defaultAnswer) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  void Hourglass(bool on) override;
  void Status(const std::string& text) override;
  void Beep() override;

  // The window that dialogs belong to.
  void SetParent(QWidget* parent) { parent_ = parent; }
  QWidget* Parent() const { return parent_; }
  // The label that status lines go to (the splash's or the export status window's); null for none.
  void SetStatusLabel(QLabel* label) { statusLabel_ = label; }
  // A status window that closes while a message box is up (the export's, so that
  // its completion or failure notice stands alone) and shows again with the next
  // status line; null for none.
  void SetStatusWindowGivingWay(QWidget* window) { givingWay_ = window; }

 private:
  MessageAnswer ShowMessage(MessageIcon icon, const std::string& title, const std::string& text, MessageButtons buttons,
                            const AnswerCaptions* captions);

  QPointer<QWidget> parent_;
  QPointer<QLabel> statusLabel_;
  QPointer<QWidget> givingWay_;
  bool hourglass_ = false;
};

// The windows take any UserInterface, so that tests can drive them with a scripted
// one; these two act only on the desktop's QtUserInterface and leave any other alone.
void RouteStatusTo(UserInterface& ui, QLabel* label);
void SetDialogParent(UserInterface& ui, QWidget* parent);
void GiveWayToMessages(UserInterface& ui, QWidget* statusWindow);

// A status window's label gets the status lines, and dialogs come up over the
// window, for the life of a scope; afterwards the lines go nowhere and dialogs
// belong to the window given as next.
class StatusRoute {
 public:
  StatusRoute(UserInterface& ui, QLabel* label, QWidget* window, QWidget* next);
  ~StatusRoute();
  StatusRoute(const StatusRoute&) = delete;
  StatusRoute& operator=(const StatusRoute&) = delete;

 private:
  UserInterface& ui_;
  QPointer<QWidget> next_;
};

// Dialogs belong to the window for the life of the object, afterwards again to the
// window they belonged to before. Each modal window holds one: a message or file
// dialog it opens comes up over it, and the window below it stays below (a dialog
// raises its owner, on Windows above everything else of the program).
class DialogOwner {
 public:
  DialogOwner(UserInterface& ui, QWidget* window);
  ~DialogOwner();
  DialogOwner(const DialogOwner&) = delete;
  DialogOwner& operator=(const DialogOwner&) = delete;

 private:
  QtUserInterface* qt_;
  QPointer<QWidget> previous_;
};

// "MOO2 Race Files (*.rac)|*.rac|All Files (*.*)|*.*" as Qt writes a filter:
// "MOO2 Race Files (*.rac);;All Files (*)".
QString QtFileFilter(const std::string& filter);

inline QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace vh::ui
