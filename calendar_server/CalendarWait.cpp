#include "calendar_server/CalendarWait.h"

#include "calendar_server/modCalendar.h"

#include <QScopedValueRollback>

namespace cycalendar {
namespace {

WaitHost* g_host = nullptr;  // installed by the program, lives as long as it
bool g_inHost = false;
// Waits inside waits (a handler run while the write order is waited for waits for the lock)
// are one wait for the host: from the start of the outermost to its end.
int g_depth = 0;
QElapsedTimer g_outermost;
bool g_hostCalled = false;
constexpr qint64 kTickMs = 50;

// The open look (CalendarLook): how deep, quick or not, and whether a read of it missed.
int g_lookDepth = 0;
bool g_lookQuick = false;
bool g_lookMissed = false;
int g_ending = 0;  // EndingWait
bool g_endingTells = false;
bool g_announced = false;  // EndingWait::Announce
bool g_announcedTells = false;

}  // namespace

WaitHost::~WaitHost() = default;

void setWaitHost(WaitHost* host) { g_host = host; }

QString WaitNotice() {
  if (EndingWait::Tells())
    return QStringLiteral("Ich warte, bis ein anderes Programm den Kalender freigibt, um Ihre Änderungen zu "
                          "speichern …");
  return QStringLiteral("Der Kalender wird gerade von einem anderen Programm gespeichert …");
}

CalendarLook::CalendarLook(bool quick) : m_wasQuick(g_lookQuick) {
  if (g_lookDepth++ == 0) g_lookMissed = false;
  // A quick look inside a waiting one is quick; a waiting one inside a quick one stays quick.
  g_lookQuick = g_lookQuick || quick;
}

CalendarLook::~CalendarLook() {
  --g_lookDepth;
  g_lookQuick = m_wasQuick;
}

bool CalendarLook::Missed() const { return g_lookMissed; }

int CalendarLook::TryMs() {
  if (!g_lookQuick) return -1;
  return g_lookMissed ? 0 : kQuickTryMs;
}

void CalendarLook::NoteMissed() {
  if (g_lookDepth > 0) g_lookMissed = true;
}

EndingWait::EndingWait(bool tell) : m_wasTelling(g_endingTells) {
  ++g_ending;
  g_endingTells = tell;
}
EndingWait::~EndingWait() {
  --g_ending;
  g_endingTells = m_wasTelling;
}
bool EndingWait::Active() { return g_ending > 0 || g_announced; }
bool EndingWait::Tells() { return g_ending > 0 ? g_endingTells : g_announced && g_announcedTells; }
void EndingWait::Announce(bool tell) {
  g_announced = true;
  g_announcedTells = tell;
}

WaitForOthers::WaitForOthers() {
  m_clock.start();
  if (g_depth++ == 0) {
    g_outermost.start();
    g_hostCalled = false;
  }
}

WaitForOthers::~WaitForOthers() {
  if (--g_depth > 0) return;
  const qint64 waited = g_outermost.elapsed();
  if (waited >= kWaitNoticeMs) traceCalendar(QStringLiteral("calendar waited"), QString::number(waited));
  if (g_hostCalled && g_host) {
    g_hostCalled = false;
    // (what the host lets run as the wait ends is refused a calendar operation too)
    const QScopedValueRollback<bool> inside(g_inHost, true);
    g_host->WaitOver();
  }
}

void WaitForOthers::Tick() {
  const qint64 elapsed = g_outermost.elapsed();
  // At the end the host hears of the wait as soon as it is one (not the few milliseconds the
  // hub takes to hand the write order to a program with nothing before it), and only when the
  // wait keeps changes of the user's.
  if (EndingWait::Active() && (!EndingWait::Tells() || elapsed < kEndNoticeMs)) return;
  const bool first = EndingWait::Active() && !g_hostCalled;
  if (!g_host || g_inHost || (!first && elapsed - m_lastTick < kTickMs)) return;
  m_lastTick = elapsed;
  g_hostCalled = true;
  const QScopedValueRollback<bool> inside(g_inHost, true);
  g_host->Waiting(elapsed);
}

bool WaitForOthers::InHost() { return g_inHost; }

}  // namespace cycalendar
