#pragma once
// Two programs on one calendar, for the tests: this process and another one (a calendar_peer)
// on the calendar every program starts on, or this process and a bare hub client of its own.
#include "CalendarFixture.h"
#include "PeerProcess.h"

#include "calendar_server/StepHook.h"
#include "calendar_server/modCalendar.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <signal.h>
#include <unistd.h>

#include <optional>
#include <utility>

namespace caltest {

// Runs this process's events until done() holds (another program's change heard), 20 s at most.
template <typename Done>
bool waitUntil(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// Ends the notifier hub at once, as a crash would: its lock file names it.
inline void killHub() {
  QFile lock(hub::lockPath());
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  const qint64 hubPid = lock.readLine().trimmed().toLongLong();
  ASSERT_GT(hubPid, 0);
  ASSERT_EQ(::kill(pid_t(hubPid), SIGKILL), 0);
}

// This process and another one (a calendar_peer) on one calendar: the one every program
// starts on, emptied first; this process is known to the other by its process ID.
class TwoOnOneCalendar : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    const QString folder = platform::appDataFolder() + QStringLiteral("calendar");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ownID = std::exchange(InstanceID, Long(::getpid()));
    calendar = std::make_shared<Calendar>();
    calendar->InitCalendarObject(folder);
    peer.emplace();
  }
  void TearDown() override {
    setStepHook({});
    peer.reset();
    calendar.reset();
    InstanceID = ownID;
    CalendarTest::TearDown();
  }
  CalendarPtr calendar;
  std::optional<PeerProcess> peer;
  Long ownID = 0;
};

// This process's calendar takes the events of a bare hub client of this process (RawClient)
// for another program's.
class OthersByRawClient : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    ownID = std::exchange(InstanceID, 0);
  }
  void TearDown() override {
    InstanceID = ownID;
    CalendarTest::TearDown();
  }
  // The other program (the bare client) sends a frame of number seq; this process handles
  // its events meanwhile. True once the hub says every receiver handled it.
  static bool sentAndHandled(RawClient& other, const QByteArray& frame, quint64 seq) {
    other.send(frame);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      if (const auto m = other.next(10)) {
        if (m->kind == hub::Kind::Event) other.send(hub::frameAck(m->number));
        if (m->kind == hub::Kind::Done && m->number == seq) return true;
      }
    }
    return false;
  }
  Long ownID = 0;
};

}  // namespace caltest
