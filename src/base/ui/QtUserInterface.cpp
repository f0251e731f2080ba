/*
 * Carries out the core's requests for messages, prompts, file dialogs, status lines and the wait
 * cursor with Qt widgets, turning UTF-8 strings into QString on the way in and back on the way
 * out. Dialogs take parent_ as their owner, which DialogOwner and StatusRoute switch for the
 * length of a scope. Messages, status lines and the hourglass share state: a message box hides the
 * status window that the next status line shows again, and lifts the wait cursor while it is up.
 * The free functions find the Qt implementation by dynamic_cast and do nothing for another one.
 */
#include "base/ui/QtUserInterface.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include "base/ui/Centre.h"
#include "base/ui/TextPrompt.h"

namespace vh::ui {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      return QMessageBox::NoIcon;
  }
  // Reached only by a value that is no enumerator; the switch has no default, so a compiler can
  // warn when a new one is not handled.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

MessageAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    // Whatever is not Yes, No or Ok counts as Cancel, so an unexpected result never passes for
    // consent.
    default:
      return MessageAnswer::Cancel;
  }
}

// Shows a file dialog set up as the request says; no result when cancelled.
std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
  Centred<QFileDialog> dialog(parent, ToQString(request.title));
  dialog.setAcceptMode(mode);
  // Opening demands a file that exists; saving must also accept a name that does not exist yet.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(QtFileFilter(request.filter));
  auto suffix = ToQString(request.defaultExtension);
  // ".rac" and "rac" both give the suffix "rac".
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // "/games/orion2/*.gam": the dialog opens in the folder. A pattern such as "*.rac"
  // is what the filter already shows; only a real name is proposed.
  const auto initial = QDir::fromNativeSeparators(ToQString(request.initialName));
  const auto slash = initial.lastIndexOf('/');
  // A folder within the initial name wins over the request's own folder.
  if (slash >= 0) {
    dialog.setDirectory(initial.left(slash + 1));
  } else if (!request.folder.empty()) {
    dialog.setDirectory(ToQString(request.folder));
  }
  const auto name = initial.mid(slash + 1);
  if (!name.isEmpty() && !name.contains('*')) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Qt names files with forward slashes on every platform.
  return FromQString(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

}  // namespace

QString QtFileFilter(const std::string& filter) {
  const auto parts = ToQString(filter).split('|');
  QStringList filters;
  // Descriptions stand at even places, each followed by its pattern, which is skipped: four parts
  // give the descriptions at 0 and 2. A last part without a partner is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    auto description = parts[i];
    // Qt reads the patterns from the description; "*.*" would demand a dot in the name.
    description.replace("(*.*)", "(*)");
    filters << description;
  }
  return filters.join(";;");
}

MessageAnswer QtUserInterface::Message(MessageIcon icon, const std::string& title, const std::string& text,
                                       MessageButtons buttons) {
  return ShowMessage(icon, title, text, buttons, nullptr);
}

MessageAnswer QtUserInterface::Ask(MessageIcon icon, const std::string& title, const std::string& text,
                                   MessageButtons buttons, const AnswerCaptions& captions) {
  return ShowMessage(icon, title, text, buttons, &captions);
}

MessageAnswer QtUserInterface::ShowMessage(MessageIcon icon, const std::string& title, const std::string& text,
                                           MessageButtons buttons, const AnswerCaptions* captions) {
  // Only hidden, so that Status can show the same window again.
  if (givingWay_ && givingWay_->isVisible()) givingWay_->hide();
  // A message box shows the arrow, whatever work is under way.
  const bool busy = hourglass_;
  // Takes off the one cursor Hourglass pushed; hourglass_ stays true, and the cursor is pushed
  // again after the box closes, so that the later Hourglass(false) still has one to remove.
  if (busy) QApplication::restoreOverrideCursor();
  Centred<QMessageBox> box(IconOf(icon), ToQString(title), ToQString(text), ButtonsOf(buttons), parent_);
  // A box with only OK has no Yes or No button, and button() would return null for them. A Cancel
  // button keeps its standard caption.
  if (captions != nullptr && buttons != MessageButtons::Ok) {
    // A style's yes and no icons (a red "No") would say otherwise than the captions.
    for (const auto& [which, caption] :
         {std::pair{QMessageBox::Yes, &captions->yes}, std::pair{QMessageBox::No, &captions->no}}) {
      box.button(which)->setText(ToQString(*caption));
      box.button(which)->setIcon(QIcon());
    }
  }
  const auto answer = AnswerOf(box.exec());
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  return answer;
}

std::string QtUserInterface::Prompt(const std::string& title, const std::string& text,
                                    const std::string& defaultAnswer) {
  return FromQString(RunTextPrompt(parent_, ToQString(title), ToQString(text), ToQString(defaultAnswer), false));
}

std::string QtUserInterface::PromptDirectory(const std::string& title, const std::string& text,
                                             const std::string& defaultAnswer) {
  return FromQString(RunTextPrompt(parent_, ToQString(title), ToQString(text), ToQString(defaultAnswer), true));
}

std::optional<std::string> QtUserInterface::OpenFile(const FileDialogRequest& request) {
  return RunFileDialog(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtUserInterface::SaveFile(const FileDialogRequest& request) {
  return RunFileDialog(parent_, request, QFileDialog::AcceptSave);
}

void QtUserInterface::Hourglass(bool on) {
  // Qt stacks override cursors: two pushes with one restore would leave the wait cursor on, so a
  // repeated call must change nothing.
  if (on == hourglass_) return;
  hourglass_ = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtUserInterface::Status(const std::string& text) {
  // Comes before the label check, so the window returns even when no label takes the text.
  if (givingWay_ && !givingWay_->isVisible()) givingWay_->show();
  if (!statusLabel_) return;
  statusLabel_->setText(ToQString(text));
  // The work that follows keeps the thread busy: paint the new text now.
  statusLabel_->repaint();
}

void QtUserInterface::Beep() { QApplication::beep(); }

void RouteStatusTo(UserInterface& ui, QLabel* label) {
  if (auto* qt = dynamic_cast<QtUserInterface*>(&ui)) qt->SetStatusLabel(label);
}

void SetDialogParent(UserInterface& ui, QWidget* parent) {
  if (auto* qt = dynamic_cast<QtUserInterface*>(&ui)) qt->SetParent(parent);
}

DialogOwner::DialogOwner(UserInterface& ui, QWidget* window) : qt_(dynamic_cast<QtUserInterface*>(&ui)) {
  if (qt_ == nullptr) return;
  // The former owner must be read before it is replaced. Nested owners have to end in reverse
  // order, as scopes do, for each to put back the right window.
  previous_ = qt_->Parent();
  qt_->SetParent(window);
}

DialogOwner::~DialogOwner() {
  // previous_ is a QPointer: if that window has been destroyed meanwhile, dialogs are left without
  // a parent rather than with a dangling one.
  if (qt_ != nullptr) qt_->SetParent(previous_);
}

void GiveWayToMessages(UserInterface& ui, QWidget* statusWindow) {
  if (auto* qt = dynamic_cast<QtUserInterface*>(&ui)) qt->SetStatusWindowGivingWay(statusWindow);
}

StatusRoute::StatusRoute(UserInterface& ui, QLabel* label, QWidget* window, QWidget* next) : ui_(ui), next_(next) {
  RouteStatusTo(ui_, label);
  SetDialogParent(ui_, window);
}

StatusRoute::~StatusRoute() {
  // Clears the label instead of restoring an earlier one, unlike DialogOwner with its window:
  // after an inner route ends, an outer one gets no more status lines.
  RouteStatusTo(ui_, nullptr);
  SetDialogParent(ui_, next_);
}

}  // namespace vh::ui
