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

}  // namespace

WaitHost::~WaitHost() = default;

void setWaitHost(WaitHost* host) { g_host = host; }

QString WaitNotice() { return QStringLiteral("Der Kalender wird gerade von einem anderen Programm gespeichert …"); }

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
  if (!g_host || g_inHost || elapsed - m_lastTick < kTickMs) return;
  m_lastTick = elapsed;
  g_hostCalled = true;
  const QScopedValueRollback<bool> inside(g_inHost, true);
  g_host->Waiting(elapsed);
}

bool WaitForOthers::InHost() { return g_inHost; }

}  // namespace cycalendar
