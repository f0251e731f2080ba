#include "base/ui/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QValidator>

#include "base/Ansi.h"
#include "base/ui/Fonts.h"
#include "base/ui/QtUserInterface.h"

namespace vh::ui {
namespace {

// Refuses text with a character that has no Windows-1252 code: it could not be stored.
class AnsiValidator : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return IsAnsiEncodable(FromQString(input)) ? Acceptable : Invalid;
  }
};

}  // namespace

TextInput::TextInput(const QString& objectName, int maxChars, QWidget* parent) : QLineEdit(parent) {
  setObjectName(objectName);
  setMaxLength(maxChars);
  setValidator(new AnsiValidator(this));
}

void TextInput::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit LostFocus();
}

OptionButton::OptionButton(const QString& caption, const QString& objectName, QWidget* parent)
    : QRadioButton(caption, parent) {
  setObjectName(objectName);
}

void OptionButton::mouseReleaseEvent(QMouseEvent* event) {
  QRadioButton::mouseReleaseEvent(event);
  // A release away from the option is a change of mind, as it is for the click.
  if (rect().contains(event->position().toPoint())) emit MouseUp();
}

QPushButton* MakeButton(const QString& caption, const QString& objectName, bool bold) {
  auto* button = new QPushButton(caption);
  button->setObjectName(objectName);
  button->setFont(SansFont(8.25, bold));
  return button;
}

QString IndexedName(const char* name, std::size_t index) { return QString("%1_%2").arg(name).arg(index); }

OkCancelButtons MakeOkCancelButtons() {
  auto* ok = new QPushButton("OK");
  ok->setObjectName("OKCmd");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("CancelCmd");
  cancel->setAutoDefault(false);
  return {ok, cancel};
}

QGroupBox* MakeFrame(const QString& title, double points) {
  auto* frame = new QGroupBox(title);
  frame->setFont(SansFont(points, true));
  return frame;
}

}  // namespace vh::ui
