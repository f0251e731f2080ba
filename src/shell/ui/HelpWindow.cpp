/*
 * Puts the bundled Markdown manual into a window that each program window can own, and brings it
 * up on the help key. The constructor loads the manual first and then cuts it into topics at its
 * headings; the contents list, the search and the lookup by window name work on that one list, so
 * a topic's index is also its row in the contents. Topics are found by their exact heading text.
 * Jumps within the text end in ShowLineAtTop, whose result depends on the pane's width, so
 * commands show the window before they scroll it.
 */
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
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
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

// Must equal a heading of the manual letter for letter. Otherwise TopicIndex gives -1, and
// ShowTopic raises the window with no row selected and the text where it was.
constexpr const char* kHowToUseTopic = "Using Help";

class HelpKey : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An application filter also sees events sent to objects that are not widgets. They are passed
    // on here, and the cast to QWidget below relies on that.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::HelpContents)) return false;
    auto* window = static_cast<QWidget*>(watched)->window();
    // In a help window the key refers to the window being explained, so it goes back to the
    // parent; HelpOf would otherwise make a help window for the help window.
    if (qobject_cast<HelpWindow*>(window) != nullptr && window->parentWidget() != nullptr) {
      window = window->parentWidget()->window();
    }
    HelpOf(window).ShowTopicOf(window);
    return true;
  }
};

}  // namespace

HelpWindow& HelpOf(QWidget* window) {
  // Direct children only: a dialog below this window may have a help window of its own, and a
  // deeper search could return that one.
  if (auto* help = window->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)) return *help;
  return *new HelpWindow(window);
}

void InstallHelpKey() {
  // The application owns the filter. The QPointer turns null when it is deleted with the
  // application, so a later call could install a new one.
  static QPointer<HelpKey> installed;
  if (installed) return;
  installed = new HelpKey(qApp);
  qApp->installEventFilter(installed);
}

QString HelpManual(const UserFolders& folders) {
  RegisterHelpResources();
  QFile file(":/help/VxHlHelp.md");
  // The substitute text has a heading too, so IndexTopics still finds one topic.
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
  // Needs the finished document, because the topics store character positions in it.
  IndexTopics();
  text_->viewport()->installEventFilter(this);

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

  // The row is -1 when no entry is current, for instance after the selection is cleared.
  connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) GoToTopic(row);
  });
  connect(searchInput_, &QLineEdit::textChanged, this, &HelpWindow::ShowSearchResults);
  connect(searchInput_, &QLineEdit::returnPressed, this, &HelpWindow::FindNext);
  // Clearing the results can report an empty title, which normally matches no topic and so moves
  // nothing. Results carry titles, not indexes: of two topics with the same title, the first is
  // shown.
  connect(results_, &QListWidget::currentTextChanged, this, [this](const QString& title) {
    const int index = TopicIndex(title);
    if (index >= 0) GoToTopic(index, searchInput_->text().trimmed());
  });
  CentreOnParent(this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_->viewport() && event->type() == QEvent::Resize) FitPictures();
  return QWidget::eventFilter(watched, event);
}

// A picture is shown at its own size while the pane is wide enough, else at the pane's width.
void HelpWindow::FitPictures() {
  auto* document = text_->document();
  // With a viewport 600 wide and a margin of 4, the room is 600 - 8 - 4 = 588; a picture of 800 x
  // 400 is then shown at 588 x 294.
  const auto room = text_->viewport()->width() - 2 * document->documentMargin() - 4;
  if (room <= 0) return;
  for (auto block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const auto fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      auto image = fragment.charFormat().toImageFormat();
      const QUrl url(image.name());
      // QImage reads resources by their ":/" path, not by URL: "qrc:/a.png" becomes ":/a.png".
      const QImage picture(url.scheme() == "qrc" ? ":" + url.path() : image.name());
      if (picture.isNull()) continue;
      const auto width = std::min<qreal>(picture.width(), room);
      // An unchanged width is left alone, as setting a format lays the text out again. The width
      // is worked out from the picture's own size, so a picture grows back when the pane does.
      if (image.width() == width) continue;
      image.setWidth(width);
      image.setHeight(picture.height() * width / picture.width());
      QTextCursor cursor(document);
      // Selects just the picture and changes its format. No characters are added or removed, so
      // the positions in topics_ stay right.
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
    }
  }
}

// Headings of all levels start a topic. The topic is added before the text is appended, so its
// text includes the heading; text before the first heading belongs to no topic.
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
  // An empty key is contained in any text and would list the whole manual.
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
    // The search runs from the heading on and ignores case, as Search does, so for a topic from
    // the results it meets the place that Search matched. Without a match the heading is shown.
    const auto found = document->find(word, topic.position);
    if (!found.isNull()) cursor = found;
  }
  text_->setTextCursor(cursor);
  ShowLineAtTop(cursor.selectionStart());
}

// Setting the cursor scrolls only as far as makes it visible, at the pane's bottom.
void HelpWindow::ShowLineAtTop(int position) {
  auto* document = text_->document();
  auto* layout = document->documentLayout();
  // The pane lays the document out as it is scrolled: all of it now, so that the
  // scroll range reaches its end.
  layout->blockBoundingRect(document->lastBlock());
  const auto block = document->findBlock(position);
  auto top = layout->blockBoundingRect(block).top();
  if (const auto* lines = block.layout()) {
    const auto line = lines->lineForTextPosition(position - block.position());
    if (line.isValid()) top += line.y();
  }
  text_->verticalScrollBar()->setValue(static_cast<int>(top));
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
    if (!text_->find(word)) return;
  }
  ShowLineAtTop(text_->textCursor().selectionStart());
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
      {"MOO2MainFrm", "The main window"},        {"MOO2RaceFrm", "The race designer"},
      {"RulerFrm", "The race designer"},         {"ShipFrm", "The race designer"},
      {"PicFrm", "The picture importer"},        {"TechTreeFrm", "The technology tree editor"},
      {"RaceLibraryWindow", "The race library"},
  };
  const auto it = topics.find(windowName);
  return it == topics.end() ? QString() : it->second;
}

void HelpWindow::ShowTopicOf(const QWidget* window) {
  const int index = TopicIndex(HelpTopicOf(window->objectName()));
  if (index < 0) return ShowContents();
  ShowTopic(index);
}

void HelpWindow::ShowHowToUse() { ShowTopic(TopicIndex(kHowToUseTopic)); }

// Shown first: the pane has its width only then, and the topic's place with it.
void HelpWindow::ShowTopic(int index) {
  tabs_->setCurrentIndex(0);
  Raise();
  // Changing the row already calls GoToTopic through the list's signal, but no signal comes when
  // the row is the current one. The call below brings the reader back to the heading in that case.
  contents_->setCurrentRow(index);
  GoToTopic(index);
}

}  // namespace vh::ui
