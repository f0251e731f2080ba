// The help window: the program's manual, with its topics listed under
// "Contents" and a "Search" that lists the topics containing a word or the
// start of one. The three commands of the Help menu open it at its contents,
// at its search box and at the topic that explains the window itself.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "base/UserPaths.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace vh::ui {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // "&Contents", "&Search for Help on...", "&How to Use Help".
  void ShowContents();
  void ShowSearch();
  void ShowHowToUse();
  // The topic that explains the window (by its object name); the contents when
  // the manual has none for it.
  void ShowTopicOf(const QWidget* window);

  // The titles of the topics whose text contains the word, ignoring letter case.
  QStringList Search(const QString& word) const;
  // Shows the topic at its heading; with a word, the word's first place in it is highlighted.
  void GoToTopic(int index, const QString& word = {});

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The pictures follow the text pane's width.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Topic {
    QString title;
    int position = 0;  // where the heading starts in the document
    QString text;      // the heading and everything up to the next one
  };
  void IndexTopics();
  void FitPictures();
  void ShowSearchResults();
  void FindNext();
  int TopicIndex(const QString& title) const;
  void ShowTopic(int index);
  // Scrolls the text so that the line holding position is its first.
  void ShowLineAtTop(int position);
  void Raise();

  QTabWidget* tabs_;
  QListWidget* contents_;
  QLineEdit* searchInput_;
  QListWidget* results_;
  QTextBrowser* text_;
  std::vector<Topic> topics_;
};

// The help window of a window: its own, made at the first call. A modal window
// blocks every window but its own children, so each window keeps its own help.
HelpWindow& HelpOf(QWidget* window);

// F1 in any window of the program opens the help of that window at the topic
// that explains it (in a help window, that help). Installed once for the application; later calls
// do nothing.
void InstallHelpKey();

// The manual's topic for a window of the program, by its object name; "" for
// one it has no topic for.
QString HelpTopicOf(const QString& windowName);

// The manual, in Markdown, as bundled with the program, naming the folders given
// as the platform writes them; without, those of the running program.
QString HelpManual(const UserFolders& folders);
QString HelpManual();

}  // namespace vh::ui
