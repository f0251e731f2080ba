#include "shell/ui/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <map>

#include "base/PathText.h"
#include "base/Platform.h"
#include "base/UserPaths.h"
#include "base/ui/Centre.h"
#include "base/ui/QtUserInterface.h"

// The manual is a resource of the static library, which must be registered by hand.
static void RegisterHelpResources() { Q_INIT_RESOURCE(VxHlHelp); }

namespace vh::ui {
namespace {

constexpr const char* kHowToUseTopic = "Using Help";

class HelpKey : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::HelpContents)) return false;
    auto* window = static_cast<QWidget*>(watched)->window();
    if (qobject_cast<HelpWindow*>(window) != nullptr && window->parentWidget() != nullptr) {
      window = window->parentWidget()->window();
    }
    HelpOf(window).ShowTopicOf(window);
    return true;
  }
};

}  // namespace

HelpWindow& HelpOf(QWidget* window) {
  if (auto* help = window->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)) return *help;
  return *new HelpWindow(window);
}

void InstallHelpKey() {
  static QPointer<HelpKey> installed;
  if (installed) return;
  installed = new HelpKey(qApp);
  qApp->installEventFilter(installed);
}

QString HelpManual(const UserFolders& folders) {
  RegisterHelpResources();
  QFile file(":/help/VxHlHelp.md");
  if (!file.open(QIODevice::ReadOnly)) return "# Varnex Holl Help\n\nThe manual is missing from this build.";
  return QString::fromUtf8(file.readAll())
      .replace("{data folder}", ToQString(PathToUtf8(folders.dataDir)))
      .replace("{settings folder}", ToQString(PathToUtf8(folders.settingsFile.parent_path())));
}

QString HelpManual() { return HelpManual(UserFoldersFor(OwnProgramDirectory())); }

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      tabs_(new QTabWidget),
      contents_(new QListWidget),
      searchInput_(new QLineEdit),
      results_(new QListWidget),
      text_(new QTextBrowser) {
  setObjectName("HelpFrm");
  setWindowTitle("Varnex Holl Help");
  contents_->setObjectName("ContentsList");
  searchInput_->setObjectName("SearchInput");
  searchInput_->setPlaceholderText("Type a word to find");
  searchInput_->setClearButtonEnabled(true);
  results_->setObjectName("SearchResults");
  text_->setObjectName("HelpText");
  text_->setOpenExternalLinks(false);
  text_->setMarkdown(HelpManual());
  IndexTopics();

  for (const auto& topic : topics_) contents_->addItem(topic.title);
  auto* search = new QWidget;
  auto* searchLayout = new QVBoxLayout(search);
  searchLayout->addWidget(searchInput_);
  searchLayout->addWidget(results_);
  tabs_->addTab(contents_, "&Contents");
  tabs_->addTab(search, "&Search");

  auto* splitter = new QSplitter;
  splitter->addWidget(tabs_);
  splitter->addWidget(text_);
  splitter->setStretchFactor(1, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);
  resize(820, 560);
  splitter->setSizes({220, 600});

  connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) GoToTopic(row);
  });
  connect(searchInput_, &QLineEdit::textChanged, this, &HelpWindow::ShowSearchResults);
  connect(searchInput_, &QLineEdit::returnPressed, this, &HelpWindow::FindNext);
  connect(results_, &QListWidget::currentTextChanged, this, [this](const QString& title) {
    const int index = TopicIndex(title);
    if (index >= 0) GoToTopic(index, searchInput_->text().trimmed());
  });
  CentreOnParent(this);
}

void HelpWindow::IndexTopics() {
  for (auto block = text_->document()->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0) {
      topics_.push_back({block.text(), block.position(), {}});
    }
    if (!topics_.empty()) topics_.back().text += block.text() + '\n';
  }
}

QStringList HelpWindow::Search(const QString& word) const {
  QStringList titles;
  const auto key = word.trimmed();
  if (key.isEmpty()) return titles;
  for (const auto& topic : topics_) {
    if (topic.text.contains(key, Qt::CaseInsensitive)) titles << topic.title;
  }
  return titles;
}

void HelpWindow::GoToTopic(int index, const QString& word) {
  if (index < 0 || index >= static_cast<int>(topics_.size())) return;
  const auto& topic = topics_[static_cast<std::size_t>(index)];
  auto* document = text_->document();
  QTextCursor cursor(document);
  cursor.setPosition(topic.position);
  if (!word.isEmpty()) {
    const auto found = document->find(word, topic.position);
    if (!found.isNull()) cursor = found;
  }
  text_->setTextCursor(cursor);
  const auto heading = document->findBlock(topic.position);
  text_->verticalScrollBar()->setValue(static_cast<int>(document->documentLayout()->blockBoundingRect(heading).top()));
}

void HelpWindow::ShowSearchResults() {
  results_->clear();
  results_->addItems(Search(searchInput_->text()));
}

// Enter in the search box: the next place of the word, from the cursor on, round to the start.
void HelpWindow::FindNext() {
  const auto word = searchInput_->text().trimmed();
  if (word.isEmpty()) return;
  if (!text_->find(word)) {
    text_->moveCursor(QTextCursor::Start);
    text_->find(word);
  }
}

int HelpWindow::TopicIndex(const QString& title) const {
  for (std::size_t i = 0; i < topics_.size(); ++i) {
    if (topics_[i].title == title) return static_cast<int>(i);
  }
  return -1;
}

void HelpWindow::Raise() {
  show();
  raise();
  activateWindow();
}

void HelpWindow::ShowContents() {
  tabs_->setCurrentIndex(0);
  Raise();
  contents_->setFocus();
}

void HelpWindow::ShowSearch() {
  tabs_->setCurrentIndex(1);
  Raise();
  searchInput_->setFocus();
  searchInput_->selectAll();
}

// Esc closes the help, as it closes a dialog.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

QString HelpTopicOf(const QString& windowName) {
  static const std::map<QString, QString> topics = {
      {"MOO2MainFrm", "The main window"}, {"MOO2RaceFrm", "The race designer"},
      {"RulerFrm", "The race designer"},  {"ShipFrm", "The race designer"},
      {"PicFrm", "The picture importer"}, {"TechTreeFrm", "The technology tree editor"},
  };
  const auto it = topics.find(windowName);
  return it == topics.end() ? QString() : it->second;
}

void HelpWindow::ShowTopicOf(const QWidget* window) {
  const int index = TopicIndex(HelpTopicOf(window->objectName()));
  if (index < 0) return ShowContents();
  tabs_->setCurrentIndex(0);
  contents_->setCurrentRow(index);
  GoToTopic(index);
  Raise();
}

void HelpWindow::ShowHowToUse() {
  tabs_->setCurrentIndex(0);
  const int index = TopicIndex(kHowToUseTopic);
  contents_->setCurrentRow(index);
  GoToTopic(index);
  Raise();
}

}  // namespace vh::ui
