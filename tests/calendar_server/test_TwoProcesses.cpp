// Two real calendar processes on one data folder: the hub is started on demand, changes
// of one reach the other, and a killed hub is replaced.
#include "CalendarFixture.h"

#include "calendar_server/NotifierHub.h"
#include "notifier/HubProtocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "platform/Paths.h"

#include <signal.h>

using namespace caltest;

namespace {

// The other process. While the test waits for its answer, this process keeps handling
// its own events, so the hub's relay between the two goes on.
class Peer {
 public:
  Peer() {
    m_process.start(QStringLiteral(CALENDAR_PEER), {});
    EXPECT_TRUE(m_process.waitForStarted());
    EXPECT_EQ(line(), QStringLiteral("ready"));
  }
  ~Peer() {
    m_process.write("quit\n");
    m_process.waitForFinished(5000);
  }
  QString ask(const QString& command) {
    post(command);
    return line();
  }
  // Sends a command without waiting for its answer (line() reads it).
  void post(const QString& command) { m_process.write(command.toUtf8() + '\n'); }
  QString line() {
    QElapsedTimer t;
    t.start();
    while (!m_process.canReadLine() && t.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      m_process.waitForReadyRead(10);
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
  }

 private:
  QProcess m_process;
};

QString num(Date d) { return QString::number(d, 'g', 17); }

QString query(Peer& peer, int year, int month) {
  return peer.ask(QStringLiteral("query %1 %2").arg(num(at(year, month, 1)), num(at(year, month + 1, 1))));
}

}  // namespace

TEST(TwoProcesses, AppointmentsOfOneInstanceAppearInTheOther) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  QStringList messages;
  platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
    messages << r.text;
    return platform::IdOk;
  });
  // In a test process of its own no hub runs yet: the calendar starts it.
  CalendarMain main;
  EXPECT_TRUE(QFileInfo::exists(hub::socketPath()));
  const CalendarPtr a = main.Calendar();
  EXPECT_EQ(main.Calend(), a);
  EXPECT_EQ(CalendarMain().Calendar(), a) << "one calendar per process";
  EXPECT_TRUE(a->Path().endsWith(QStringLiteral("/calyra/calendar")));

  Peer b;
  // Saved in A, loaded by B.
  auto appointment = main.Appointment(at(2026, 6, 10, 9), at(2026, 6, 10, 10), false, false);
  appointment->setTitle(QStringLiteral("VonA"));
  appointment->AfterDateTimeChange();
  a->Save();
  EXPECT_EQ(query(b, 2026, 6), QStringLiteral("ok VonA"));

  // Made in B and saved, found by A.
  EXPECT_TRUE(b.ask(QStringLiteral("add VonB %1 %2").arg(num(at(2026, 7, 3, 9)), num(at(2026, 7, 3, 10))))
                  .startsWith(QStringLiteral("ok 1 202607")));
  EXPECT_EQ(b.ask(QStringLiteral("save")), QStringLiteral("ok"));
  const auto july = a->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 7, 1), at(2026, 8, 1)));
  ASSERT_EQ(july->Count(), 1);
  EXPECT_EQ(july->Item(1)->Title(), QStringLiteral("VonB"));

  // Not saved in A: B's load of the month (which has no file yet) makes A write it first.
  auto unsaved = main.Appointment(at(2026, 9, 1, 8), at(2026, 9, 1, 9), false, false);
  unsaved->setTitle(QStringLiteral("Ungespeichert"));
  unsaved->AfterDateTimeChange();
  EXPECT_EQ(query(b, 2026, 9), QStringLiteral("ok Ungespeichert"));

  // B holds November: A's new appointment and its removal reach B's copy directly.
  EXPECT_EQ(query(b, 2026, 11), QStringLiteral("ok"));
  auto mirrored = main.Appointment(at(2026, 11, 2, 8), at(2026, 11, 2, 9), false, false);
  mirrored->setTitle(QStringLiteral("Gespiegelt"));
  mirrored->AfterDateTimeChange();
  EXPECT_EQ(query(b, 2026, 11), QStringLiteral("ok Gespiegelt"));
  mirrored->Remove();
  EXPECT_EQ(query(b, 2026, 11), QStringLiteral("ok"));

  // The hub is killed: both instances go on with a new one.
  QFile lock(hub::lockPath());
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  const qint64 hubPid = lock.readLine().trimmed().toLongLong();
  ASSERT_GT(hubPid, 0);
  ASSERT_EQ(::kill(pid_t(hubPid), SIGKILL), 0);
  QThread::msleep(200);
  auto later = main.Appointment(at(2026, 10, 5, 8), at(2026, 10, 5, 9), false, false);
  later->setTitle(QStringLiteral("NachDemAbsturz"));
  later->AfterDateTimeChange();
  a->Save();
  EXPECT_EQ(query(b, 2026, 10), QStringLiteral("ok NachDemAbsturz"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
  platform::setMessageBoxHandler({});
}

// Two processes in turn add to the same month and task file: texts that Windows-1252
// lacks stay as they were typed, in UTF-8 on disk.
TEST(TwoProcesses, TextsInAnyAlphabetAreKeptByProcessesInTurn) {
  const QString meeting = QStringLiteral("Treffen mit Łukasz Dvořák → Büro");
  const QString present = QStringLiteral("Geschenk für Zoë 🎁");
  const auto encoded = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
  {
    Peer first;
    EXPECT_TRUE(first.ask(QStringLiteral("add %1 %2 %3").arg(encoded(meeting), num(at(2026, 6, 10, 9)),
                                                             num(at(2026, 6, 10, 10))))
                    .startsWith(QStringLiteral("ok 1 202606")));
    EXPECT_EQ(first.ask(QStringLiteral("task ") + encoded(present)), QStringLiteral("ok"));
    EXPECT_EQ(first.ask(QStringLiteral("quit")), QStringLiteral("ok"));
  }
  {
    Peer second;
    EXPECT_EQ(query(second, 2026, 6), QStringLiteral("ok ") + meeting);
    EXPECT_TRUE(second.ask(QStringLiteral("add Zahnarzt %1 %2").arg(num(at(2026, 6, 11, 9)), num(at(2026, 6, 11, 10))))
                    .startsWith(QStringLiteral("ok 2 202606")));
    EXPECT_EQ(second.ask(QStringLiteral("task Einkaufen")), QStringLiteral("ok"));
    EXPECT_EQ(second.ask(QStringLiteral("tasks")), QStringLiteral("ok Einkaufen|") + present);
    EXPECT_EQ(second.ask(QStringLiteral("boxes")), QStringLiteral("ok 0"));
    EXPECT_EQ(second.ask(QStringLiteral("quit")), QStringLiteral("ok"));
  }
  const QString folder = platform::appDataFolder() + QStringLiteral("calendar/");
  const QByteArray month = readAll(folder + QStringLiteral("202606.kmf"));
  EXPECT_EQ(month.left(4), Bytes().l(10004).b);
  EXPECT_TRUE(month.contains(meeting.toUtf8()));
  EXPECT_TRUE(month.contains("Zahnarzt"));
  const QByteArray tasks = readAll(folder + QStringLiteral("tasks.ktf"));
  EXPECT_EQ(tasks.left(4), Bytes().l(10002).b);
  EXPECT_TRUE(tasks.contains(present.toUtf8()));
  EXPECT_TRUE(tasks.contains("Einkaufen"));
}

TEST(TwoProcesses, TheHolderOfTheWriteOrderKeepsItInANestedLoopAndRechecksAfterADrop) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  CalendarMain main;
  const CalendarPtr a = main.Calendar();
  Peer b;
  const auto idOf = [](const QString& reply) { return reply.section(QLatin1Char(' '), 1, 1).toLong(); };
  // Both processes hold the month; this one holds the write order while the other adds:
  // for 2 seconds in a nested event loop (a modal window), or blocked for longer than the
  // hub waits for a silent holder (it is dropped, and must ask again before it writes).
  const struct {
    int month;
    bool nestedLoop;
  } rounds[] = {{3, true}, {4, false}};
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.nestedLoop ? "nested loop" : "blocked");
    const Date day = at(2027, round.month, 8, 9);
    a->AllAppointmentsInPeriod(DateTimeNormal(at(2027, round.month, 1), at(2027, round.month + 1, 1)));
    EXPECT_EQ(query(b, 2027, round.month), QStringLiteral("ok"));
    Long ownId = 0;
    {
      NotifierHub::Order hold;
      b.post(QStringLiteral("add VonB %1 %2").arg(num(day), num(day + 1.0 / 24)));
      if (round.nestedLoop) {
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
      } else {
        QThread::msleep(1600);
      }
      auto own = main.Appointment(day + 2.0 / 24, day + 3.0 / 24, false, false);
      own->setTitle(QStringLiteral("VonA"));
      own->AfterDateTimeChange();
      ownId = own->ID();
    }
    const QString reply = b.line();
    ASSERT_TRUE(reply.startsWith(QStringLiteral("ok "))) << reply.toStdString();
    EXPECT_NE(idOf(reply), ownId);
    // Kept by the hub, the holder went first and the other waited for it.
    if (round.nestedLoop) {
      EXPECT_EQ(ownId, 1) << reply.toStdString();
    }
    const QString both = b.ask(QStringLiteral("list %1 %2").arg(num(at(2027, round.month, 1)), num(at(2027, round.month + 1, 1))));
    EXPECT_EQ(both.count(QLatin1Char(':')), 2) << both.toStdString();
    EXPECT_EQ(a->AllAppointmentsInPeriod(DateTimeNormal(at(2027, round.month, 1), at(2027, round.month + 1, 1)))->Count(), 2);
  }
}
