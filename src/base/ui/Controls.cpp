#include "base/ui/Controls.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolTip>
#include <QValidator>

#include "base/Ansi.h"
#include "base/ui/Fonts.h"
#include "base/ui/QtUserInterface.h"

namespace vh::ui {
namespace {

// Refuses text with a character that has no Windows-1252 code: it could not be
// stored. The box is told which, so that the player is, rather than see it dropped.
class AnsiValidator : public QValidator {
 public:
  explicit AnsiValidator(TextInput* box) : QValidator(box), box_(box) {}
  State validate(QString& input, int&) const override {
    if (IsAnsiEncodable(FromQString(input))) return Acceptable;
    for (qsizetype i = 0; i < input.size();) {
      const auto length = input.at(i).isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
      const auto character = input.mid(i, length);
      if (!IsAnsiEncodable(FromQString(character))) {
        box_->Refuse(character);
        break;
      }
      i += length;
    }
    return Invalid;
  }

 private:
  TextInput* box_;
};

}  // namespace

QString NameCharactersText() {
  return "The game's names hold the letters of Western European languages, digits and the usual signs "
         "(Windows-1252): no Cyrillic, Greek, Chinese or other letters.";
}

TextInput::TextInput(const QString& objectName, int maxChars, QWidget* parent) : QLineEdit(parent) {
  setObjectName(objectName);
  setMaxLength(maxChars);
  setValidator(new AnsiValidator(this));
  setToolTip(NameCharactersText());
}

void TextInput::Refuse(const QString& character) {
  const auto text = "\"" + character + "\" cannot be used here. " + NameCharactersText();
  QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this);
  emit Refused(text);
}

QSize TextInput::minimumSizeHint() const { return sizeHint(); }

QSize TextInput::sizeHint() const {
  // QLineEdit's own hint has room for 17 "x"; this one for the limit in the widest
  // character, and the cursor after the last.
  auto hint = QLineEdit::sizeHint();
  const auto metrics = fontMetrics();
  hint.rwidth() += metrics.horizontalAdvance(QString(maxLength(), 'W') + ' ') - 17 * metrics.horizontalAdvance('x');
  return hint;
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

void OptionButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!opensDialog_ || !enter || event->modifiers() != Qt::NoModifier) {
    QRadioButton::keyPressEvent(event);
    return;
  }
  event->accept();
  emit KeyChosen();  // its handler selects the option, as after a mouse click
}

void OptionButton::keyReleaseEvent(QKeyEvent* event) {
  // Space chooses the option on its release, as the click does.
  const bool chose = opensDialog_ && event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown();
  QRadioButton::keyReleaseEvent(event);
  if (chose) emit KeyChosen();
}

QPushButton* MakeButton(const QString& caption, const QString& objectName, bool bold) {
  auto* button = new QPushButton(caption);
  button->setObjectName(objectName);
  button->setFont(SansFont(8.25, bold));
  return button;
}

ElidedLabel::ElidedLabel(const QString& objectName, QWidget* parent) : QLabel(parent) {
  setObjectName(objectName);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
  fullText_ = text;
  setToolTip(text);
  Elide();
}

// The label takes the width its layout leaves over; it asks for none.
QSize ElidedLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }
QSize ElidedLabel::minimumSizeHint() const { return sizeHint(); }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

// Blanks at the end (the tree comment is blank-padded) take no room: a text that fits
// without them is shown whole.
void ElidedLabel::Elide() {
  auto visible = fullText_;
  while (visible.endsWith(' ')) visible.chop(1);
  const int width = contentsRect().width();
  setText(fontMetrics().horizontalAdvance(visible) <= width ? fullText_
                                                            : fontMetrics().elidedText(visible, Qt::ElideRight, width));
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
