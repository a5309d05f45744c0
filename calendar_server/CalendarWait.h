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

// What the program tells the user after about WaitNoticeMs of waiting (at once while the
// calendar is released at the end, EndingWait: then that it waits to keep the changes).
QString WaitNotice();
constexpr int kWaitNoticeMs = 2000;
// At the end a wait is told once it lasted this long: at once for the user, and never for
// the moment every save takes to get the hub's write order.
constexpr int kEndNoticeMs = 250;

// A look at the calendar that must not keep the windows waiting (a view filling itself, the
// reminder check), or one whose answer must not pass for the whole calendar (a typed
// question): while one lives, every read of a month or the task list that another program's
// lock keeps from this process is noted, and Missed() says so. In a quick look such a read
// gives up after a short try (at once once a read of the look gave up) instead of waiting.
// Looks inside a look are part of it.
class CalendarLook {
 public:
  explicit CalendarLook(bool quick = true);
  ~CalendarLook();
  CalendarLook(const CalendarLook&) = delete;
  CalendarLook& operator=(const CalendarLook&) = delete;

  // Whether a read of this look (so far) was kept from the files.
  bool Missed() const;

  // For the calendar's readers: how long a read of the open look tries the data folder's
  // lock before it gives up (-1: it waits as every read does).
  static int TryMs();
  // A read of the open look was kept from the files.
  static void NoteMissed();

 private:
  bool m_wasQuick;
};
constexpr int kQuickTryMs = 300;

// While one lives, the calendar is being released at the end of the program: a save that
// could not write is not told as kept in the program (the end keeps it and says where), and
// with changes of the user's to keep (tell) a wait for another program is told at once, as
// the wait to keep them; without, the wait is not told at all.
class EndingWait {
 public:
  explicit EndingWait(bool tell);
  ~EndingWait();
  EndingWait(const EndingWait&) = delete;
  EndingWait& operator=(const EndingWait&) = delete;
  static bool Active();
  // Whether the host tells the wait (CalendarWait's Tick calls it only then).
  static bool Tells();
  // The program ends from now on (its figure was closed; the calendar is released a moment
  // later), also when that happens inside a wait, as a save waits for another program: the
  // wait running now and every later one are the end's, told (tell) or not as above. For the
  // rest of the process; an EndingWait inside says anew whether its wait is told.
  static void Announce(bool tell);

 private:
  bool m_wasTelling;
};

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
