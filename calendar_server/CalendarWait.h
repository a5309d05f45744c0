#pragma once
// While the calendar waits for another program (the data folder's lock, held by another
// program's save; the notifier hub's write order), the program's windows keep answering
// and the user learns what is going on: the program installs a host for it (app/). Without
// one (tools, tests) the calendar just waits.
//
// What the host lets run meanwhile must not start a calendar operation in the middle of the
// one that waits: an operation begun from inside the host (NotifierHub::Order, FolderLock)
// is refused; the host lets no keys, clicks or timers through.
#include <QElapsedTimer>
#include <QString>

namespace cycalendar {

class WaitHost {
 public:
  virtual ~WaitHost();
  // About every 50 ms while the calendar waits, with the time waited so far.
  virtual void Waiting(qint64 elapsedMs) = 0;
  // The wait is over (what the host runs here is refused a calendar operation as well).
  virtual void WaitOver() = 0;
};

// Installs the host; nullptr: none. The caller keeps ownership.
void setWaitHost(WaitHost* host);

// What the program tells the user after about WaitNoticeMs of waiting.
QString WaitNotice();
constexpr int kWaitNoticeMs = 2000;

// One wait for another program: its loop calls Tick(), and the host hears of it.
class WaitForOthers {
 public:
  WaitForOthers();  // (starts its clock)
  ~WaitForOthers();
  WaitForOthers(const WaitForOthers&) = delete;
  WaitForOthers& operator=(const WaitForOthers&) = delete;

  void Tick();
  // This wait's own time (the host hears the time since the outermost wait began).
  qint64 Elapsed() const { return m_clock.elapsed(); }

  // Whether the host is running events right now: what starts a calendar operation then
  // is refused.
  static bool InHost();

 private:
  QElapsedTimer m_clock;
  qint64 m_lastTick = 0;
};

}  // namespace cycalendar
