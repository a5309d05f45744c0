#include "tools/modStopWatch.h"

#include "platform/Clock.h"

namespace tools {
namespace {

struct StopWatchState {
  // The reading at the last start; only meaningful while running (a reading of 0 is a
  // valid start, so the running flag is kept on its own).
  StopWatchTime StartTime = 0;
  StopWatchTime Elapsed = 0;
  bool Running = false;
  std::function<void(bool)> IconHook;
};

StopWatchState& watch() {
  static StopWatchState state;
  return state;
}

void tellIcon(bool on) {
  if (watch().IconHook) watch().IconHook(on);
}

}  // namespace

StopWatchTime GetPreciseTime() {
  // The steady counter counts milliseconds; tests move it with the pinned clock.
  return platform::Clock::steadyMs() * (StopWatchUnitsPerSecond / 1000);
}

void StopWatchStart() {
  StopWatchState& w = watch();
  if (w.Running) return;
  w.StartTime = GetPreciseTime();
  w.Running = true;
  tellIcon(true);
}

void StopWatchStop() {
  StopWatchState& w = watch();
  if (!w.Running) return;
  w.Elapsed = GetStopWatchTime();
  w.Running = false;
  w.StartTime = 0;
  tellIcon(false);
}

void StopWatchReset() {
  StopWatchStop();
  watch().Elapsed = 0;
}

bool StopWatchRunning() { return watch().Running; }

StopWatchTime GetStopWatchTime() {
  const StopWatchState& w = watch();
  if (!w.Running) return w.Elapsed;
  StopWatchTime since = 0;
  StopWatchTime total = 0;
  if (__builtin_sub_overflow(GetPreciseTime(), w.StartTime, &since) ||
      __builtin_add_overflow(w.Elapsed, since, &total))
    return 0;
  return total;
}

QString FormatStopWatchTime(StopWatchTime Seconds) {
  // Whole seconds and whole hundredths, both rounded down (a negative time never shows up
  // in practice; it is cut towards the lower value like any other).
  qint64 s = Seconds / StopWatchUnitsPerSecond;
  qint64 rest = Seconds % StopWatchUnitsPerSecond;
  if (rest < 0) {
    --s;
    rest += StopWatchUnitsPerSecond;
  }
  const qint64 c = rest / (StopWatchUnitsPerSecond / 100);
  return PadNumber(s / 3600, 2) + u':' + PadNumber(s / 60 % 60, 2) + u':' + PadNumber(s % 60, 2) + u',' +
         PadNumber(c, 2);
}

QString PadNumber(qint64 Number, int Width) {
  QString text = QString::number(Number);
  if (text.size() < Width) text.prepend(QString(Width - text.size(), u'0'));
  return text;
}

void setStopWatchIconHook(std::function<void(bool running)> hook) { watch().IconHook = std::move(hook); }

}  // namespace tools
