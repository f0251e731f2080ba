// The modal text prompt: a question wrapped over a few lines, a box with the
// default answer, "OK" and "Cancel"; for a directory a "Browse..." button beside
// the box opens the platform's folder chooser at what the box holds.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vh::ui {

class TextPrompt : public QDialog {
  Q_OBJECT

 public:
  TextPrompt(QWidget* parent, const QString& title, const QString& text, const QString& defaultAnswer, bool directory);

  QString Answer() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Browse();

  QLabel* textLabel_;
  QLineEdit* answerInput_;
  QPushButton* browseCmd_ = nullptr;
};

// The folder of the text, or the nearest folder above it that exists; the home
// folder when none does.
QString NearestExistingFolder(const QString& text);

// Shows the prompt modally: the answer, "" when cancelled.
QString RunTextPrompt(QWidget* parent, const QString& title, const QString& text, const QString& defaultAnswer,
                      bool directory);

}  // namespace vh::ui
