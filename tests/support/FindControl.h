#pragma once
// Finding a window's control the way a user sees it: by its name, the one the window gives
// it. A test that drives a window finds its controls here and works them with QTest key and
// mouse events, never through the window's members.
#include <QObject>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// The child of window named name of type T (searched at every depth); null, with a test
// failure that names both, when there is none.
template <class T = QWidget>
T* findControl(const QObject* window, const QString& name) {
  T* control = window ? window->findChild<T*>(name) : nullptr;
  if (!control) {
    ADD_FAILURE() << "no control " << name.toStdString() << " in "
                  << (window ? window->objectName().toStdString() : std::string("(no window)"));
  }
  return control;
}

}  // namespace testsupport
