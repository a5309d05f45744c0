// Start-up of the library: without a notifier hub the calendar does not start, and the
// next attempt runs the whole start-up again.
#include "CalendarFixture.h"

#include "calendar_server/RemindTimeFile.h"
#include "calendar_server/modCalendar.h"

#include <QElapsedTimer>
#include <QProcess>

#include <atomic>
#include <optional>
#include <thread>

#include <unistd.h>

TEST(StartUp, FailsWithoutAHubAndRunsAgainOnTheNextAttempt) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  // The calendar of this process has not started yet.
  ASSERT_FALSE(cycalendar::CalendarStarted) << "run this test in a fresh process";
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  // No socket can be made in a folder whose path is this long, so no hub can run.
  const QString unusable = testsupport::sandboxDir() + QLatin1Char('/') + QString(120, QLatin1Char('x'));
  QDir().mkpath(unusable);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(unusable));
  QElapsedTimer clock;
  clock.start();
  try {
    cycalendar::CalendarMain main;
    ADD_FAILURE() << "the calendar started without a hub";
  } catch (const cycalendar::CalendarError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Der Benachrichtiger des Kalenders")));
  }
  EXPECT_LT(clock.elapsed(), 15000);
  EXPECT_FALSE(cycalendar::CalendarStarted);
  EXPECT_EQ(cycalendar::InstanceID, 0);

  qputenv("XDG_RUNTIME_DIR", runtime);
  cycalendar::CalendarMain main;
  EXPECT_TRUE(cycalendar::CalendarStarted);
  EXPECT_NE(cycalendar::InstanceID, 0);
  ASSERT_TRUE(main.Calendar());
  EXPECT_TRUE(main.Calendar()->Initialised());
}

// Another instance holds the write order while this one starts, and meanwhile tells
// that anything changed and that it has just loaded (asking the others to write what
// they keep). The starting calendar holds nothing yet: it neither falls over nor
// overwrites the reminder times it has not read. It tells that it has loaded once it has
// the order.
TEST(StartUp, EventsOfOthersWhileItWaitsForTheOrderChangeNothing) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  QProcess hubProcess;
  hubProcess.start(testsupport::programDir() + QStringLiteral("/cycalntf"), {});
  ASSERT_TRUE(hubProcess.waitForStarted());
  const double lastCheck = caltest::at(2026, 12, 14, 9, 30);
  const QString path = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar");
  QByteArray remindBytes;
  bool othersDone = false, toldLoaded = false;
  std::atomic<bool> holding = false, holdingKnown = false;
  std::thread other([&] {
    caltest::RawClient client;
    client.connectTo();
    client.send(hub::frameHeader(hub::Kind::Hello, 0));
    client.send(hub::frameHeader(hub::Kind::Order, 1));
    const auto granted = client.next(5000);
    holding = granted && granted->kind == hub::Kind::Granted;
    holdingKnown = true;
    if (!holding) return;
    // The starting calendar waits for the order by now (the pause only decides whether
    // this test shows the fault; it passes either way when there is none).
    QThread::msleep(500);
    QDir().mkpath(path);
    cycalendar::remindtimefile::Content content;
    content.lastRemindCheck = lastCheck;
    remindBytes = cycalendar::remindtimefile::encode(content);
    caltest::writeAll(path + QStringLiteral("/SpRmdTim.ini"), remindBytes);
    int number = 10;
    for (const hub::Op op : {hub::Op::NewLoaded, hub::Op::AnythingChanged, hub::Op::ChangeTask}) {
      hub::Body b;
      b.op = op;
      b.instanceId = qint32(getpid());  // this process, but not its calendar (0 while it starts)
      b.path = path;
      client.send(hub::frameSend(quint32(++number), b));
    }
    int done = 0;
    while (done < 3) {
      const auto m = client.next(15000);
      if (!m) break;
      if (m->kind == hub::Kind::Done) ++done;
    }
    othersDone = done == 3;
    client.send(hub::frameHeader(hub::Kind::Release, 0));
    // Its own "just loaded" comes under the order it now gets.
    std::optional<hub::Message> loaded;
    while ((loaded = client.next(15000)) && !(loaded->kind == hub::Kind::Event && loaded->body.op == hub::Op::NewLoaded)) {
    }
    if (loaded) {
      toldLoaded = loaded->body.path == path;
      client.send(hub::frameAck(loaded->number));
    }
    client.socket.waitForBytesWritten(1000);
    client.socket.disconnectFromServer();
  });
  {
    while (!holdingKnown) QThread::msleep(10);
    if (!holding) other.join();
    ASSERT_TRUE(holding);
    cycalendar::CalendarMain main;
    other.join();
    ASSERT_TRUE(main.Calendar());
    EXPECT_TRUE(main.Calendar()->Initialised());
    EXPECT_TRUE(othersDone) << "the starting calendar answered every event";
    EXPECT_TRUE(toldLoaded);
    EXPECT_EQ(main.Calendar()->Path(), path);
    EXPECT_EQ(caltest::readAll(path + QStringLiteral("/SpRmdTim.ini")), remindBytes);
  }
  hubProcess.kill();
  hubProcess.waitForFinished(5000);
}
