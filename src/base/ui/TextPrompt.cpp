#include "base/ui/TextPrompt.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/Centre.h"
#include "base/ui/Controls.h"

namespace vh::ui {
namespace {

// An ordinary dialog's width: a long question wraps instead of widening the dialog.
constexpr int kPromptWidth = 440;

}  // namespace

TextPrompt::TextPrompt(QWidget* parent, const QString& title, const QString& text, const QString& defaultAnswer,
                       bool directory)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      textLabel_(new QLabel(text)),
      answerInput_(new QLineEdit(defaultAnswer)) {
  setObjectName("TextPrompt");
  setWindowTitle(title);
  textLabel_->setObjectName("TextLabel");
  textLabel_->setWordWrap(true);
  answerInput_->setObjectName("AnswerInput");
  answerInput_->selectAll();

  auto* answerRow = new QHBoxLayout;
  answerRow->addWidget(answerInput_, 1);
  if (directory) {
    browseCmd_ = new QPushButton("Browse...");
    browseCmd_->setObjectName("BrowseCmd");
    browseCmd_->setAutoDefault(false);
    connect(browseCmd_, &QPushButton::clicked, this, &TextPrompt::Browse);
    answerRow->addWidget(browseCmd_);
  }
  const auto okCancel = MakeOkCancelButtons();
  connect(okCancel.ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(okCancel.cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okCancel.ok);
  buttons->addWidget(okCancel.cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(textLabel_);
  layout->addLayout(answerRow);
  layout->addLayout(buttons);
  setFixedWidth(kPromptWidth);
}

QString TextPrompt::Answer() const { return answerInput_->text(); }

// The wrapped question's height at the dialog's width: the layout's own minimum
// would measure the label at a narrower width, one line at a time.
void TextPrompt::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setFixedHeight(heightForWidth(width()));
  CentreOnParent(this);
}

// The folder chooser opens at the box's text (Qt falls back to the nearest folder
// that exists); the folder chosen goes into the box, which can still be edited.
void TextPrompt::Browse() {
  Centred<QFileDialog> chooser(this, windowTitle(), answerInput_->text());
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  answerInput_->setText(QDir::toNativeSeparators(chooser.selectedFiles().first()));
  answerInput_->setFocus();
}

QString RunTextPrompt(QWidget* parent, const QString& title, const QString& text, const QString& defaultAnswer,
                      bool directory) {
  TextPrompt prompt(parent, title, text, defaultAnswer, directory);
  return prompt.exec() == QDialog::Accepted ? prompt.Answer() : QString();
}

}  // namespace vh::ui
