#include "base/ui/TextPrompt.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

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
  // Its size and place are settled before it is shown: a window manager that is
  // slow to place the parent must not see the prompt moved after it is mapped.
  // The wrapped question's height at the dialog's width: the layout's own minimum
  // would measure the label at a narrower width, one line at a time.
  ensurePolished();
  setFixedHeight(heightForWidth(kPromptWidth));
  CentreOnParent(this);
}

QString TextPrompt::Answer() const { return answerInput_->text(); }

// Centred again with the frame the window manager has given it by now, if any:
// the place centred on is settled already (CentreOnParent), whatever the parent's
// own place reads while it is being placed.
void TextPrompt::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnParent(this);
}

QString NearestExistingFolder(const QString& text) {
  if (text.trimmed().isEmpty()) return QDir::homePath();
  std::error_code ec;
  auto folder = std::filesystem::absolute(QDir::fromNativeSeparators(text).toStdU16String(), ec);
  if (ec) return QDir::homePath();
  while (!std::filesystem::is_directory(folder, ec)) {
    if (!folder.has_parent_path() || folder.parent_path() == folder) return QDir::homePath();
    folder = folder.parent_path();
  }
  return QDir::toNativeSeparators(QString::fromStdU16String(folder.u16string()));
}

// The folder chooser opens at the box's text, or the nearest folder of it that
// exists (left to itself, Qt would open the working directory); the folder chosen
// goes into the box, which can still be edited.
void TextPrompt::Browse() {
  Centred<QFileDialog> chooser(this, windowTitle(), NearestExistingFolder(answerInput_->text()));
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
