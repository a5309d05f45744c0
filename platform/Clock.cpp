/*
 * Wall-clock readings all go through now(), so a pinned moment also reaches nowOle() and timer(),
 * while steadyMs() counts on from its own timer even when pinned.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

#include "platform/Runtime.h"

namespace platform {
namespace {

struct ClockState {
  bool pinned = false;
  QDateTime fixed;
  qint64 offsetMs = 0;  // advance() on a pinned clock also moves the steady counter
  QElapsedTimer steady;
  ClockState() { steady.start(); }
};

ClockState& state() {
  static ClockState s;
  return s;
}

}  // namespace

QDateTime Clock::now() {
  ClockState& s = state();
  if (s.pinned) return s.fixed;
  return QDateTime::currentDateTime();
}

double Clock::nowOle() { return dateTimeToOle(now()); }

double Clock::timer() {
  const QTime t = now().time();
  return t.msecsSinceStartOfDay() / 1000.0;
}

qint64 Clock::steadyMs() {
  ClockState& s = state();
  return s.steady.elapsed() + s.offsetMs;
}

void Clock::setNow(const QDateTime& fixed) {
  ClockState& s = state();
  s.pinned = true;
  s.fixed = fixed;
}

// Without a pin only the steady counter jumps; pinned at 09:00:00, advance(1500) gives
// 09:00:01.500.
void Clock::advance(qint64 ms) {
  ClockState& s = state();
  s.offsetMs += ms;
  if (s.pinned) s.fixed = s.fixed.addMSecs(ms);
}

// The offset stays, so steadyMs() does not fall back by the milliseconds advanced before.
void Clock::reset() {
  ClockState& s = state();
  s.pinned = false;
  s.fixed = QDateTime();
}

bool Clock::isPinned() { return state().pinned; }

}  // namespace platform
