// Finding a window's controls the way a test of its public face should: by the
// object names the windows give every control, never through accessors kept
// for the tests.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <stdexcept>

#include "base/ui/Controls.h"

namespace vh::test {

// The one child of parent (at any depth) of type T named name. A name that is
// missing, or that two children share, fails the test and ends it.
template <class T>
T* Child(const QObject& parent, const QString& name) {
  const auto found = parent.findChildren<T*>(name);
  if (found.size() != 1) {
    ADD_FAILURE() << found.size() << " children named \"" << name.toStdString() << "\" in \""
                  << parent.objectName().toStdString() << "\"";
    throw std::runtime_error("no single child named " + name.toStdString());
  }
  return found.front();
}

// Element index of a control array: "PopOpt_2".
template <class T>
T* Child(const QObject& parent, const char* name, std::size_t index) {
  return Child<T>(parent, ui::IndexedName(name, index));
}

}  // namespace vh::test
