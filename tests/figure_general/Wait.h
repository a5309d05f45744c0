#pragma once
// Runs the event loop, deferred deletes included, until a condition holds or time is up.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <functional>

inline bool waitFor(const std::function<bool()>& done, int ms = 2000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}
