// The topics of a help window as a reader sees them: the headings of the manual
// its text shows, in order, found by the text's object name ("HelpText").
#pragma once

#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "support/ui/Child.h"

namespace vh::test {

inline QStringList HelpTopics(const QWidget& help) {
  QStringList titles;
  const auto* document = Child<QTextBrowser>(help, "HelpText")->document();
  for (auto block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0) titles << block.text();
  }
  return titles;
}

}  // namespace vh::test
