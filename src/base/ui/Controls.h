// Controls the windows share: command buttons, frames, the object names of
// control arrays, and the designer's text box that reports losing the focus and
// takes only what its field can hold and its option button that reports a mouse
// release apart from its click (the keyboard clicks too).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

class QGroupBox;
class QPushButton;

namespace vh::ui {

// Which characters a name of the game can hold, as the boxes tell the player.
QString NameCharactersText();

class TextInput : public QLineEdit {
  Q_OBJECT

 public:
  // At most maxChars characters, each of them one Windows-1252 can encode.
  TextInput(const QString& objectName, int maxChars, QWidget* parent = nullptr);

  // Wide enough for maxChars of the widest characters ("W") in the box's font.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Tells the player at once, under the box, that the character cannot be typed
  // or pasted here and which characters can.
  void Refuse(const QString& character);

 signals:
  // The box lost the focus: the moment its text reaches the record.
  void LostFocus();
  // A character was refused; the text is what the player was told.
  void Refused(const QString& text);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

class OptionButton : public QRadioButton {
  Q_OBJECT

 public:
  OptionButton(const QString& caption, const QString& objectName, QWidget* parent = nullptr);

  // An option that opens a dialog ("Custom..."): Space and Enter on it report
  // KeyChosen, Enter then pressing no default button of its window.
  void OpenDialogOnKeys() { opensDialog_ = true; }

 signals:
  // A mouse button, any of them, was released over the option, also when it was
  // already selected. Keyboard choices never report this.
  void MouseUp();
  // Space or Enter on an option that opens a dialog, also when it was already selected.
  void KeyChosen();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  bool opensDialog_ = false;
};

// A command button in the windows' 8.25-point font, bold for the main commands.
QPushButton* MakeButton(const QString& caption, const QString& objectName, bool bold = false);

// A one-line label that never widens its window: what does not fit its width ends
// in "...", and the whole text is its tooltip.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& objectName, QWidget* parent = nullptr);

  void SetFullText(const QString& text);
  QString FullText() const { return fullText_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString fullText_;
};

// "PopOpt_2": the object name of element index of a control array.
QString IndexedName(const char* name, std::size_t index);

// "OK" (the default button, Enter) and "Cancel" of a dialog.
struct OkCancelButtons {
  QPushButton* ok;
  QPushButton* cancel;
};
OkCancelButtons MakeOkCancelButtons();

// A frame with a bold title.
QGroupBox* MakeFrame(const QString& title, double points);

}  // namespace vh::ui
