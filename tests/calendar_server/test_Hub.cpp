// The notifier hub as a process: relay to every other client with the sender's Done only
// after all receivers acknowledged, and malformed or foreign messages dropped and logged.
#include "CalendarFixture.h"

#include "notifier/HubLog.h"
#include "notifier/HubProtocol.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <memory>
#include <vector>

#include <unistd.h>

using caltest::RawClient;

namespace {

hub::Body anythingChanged(qint32 instance) {
  hub::Body b;
  b.op = hub::Op::AnythingChanged;
  b.instanceId = instance;
  b.path = QStringLiteral("/daten");
  return b;
}

}  // namespace

TEST(NotifierHub, RelaysToAllAndAnswersTheSenderWhenEveryoneHandledIt) {
  QProcess hubProcess;
  hubProcess.start(testsupport::programDir() + QStringLiteral("/cycalntf"), {});
  ASSERT_TRUE(hubProcess.waitForStarted());
  RawClient x, y, silent;
  ASSERT_TRUE(x.connectTo());
  ASSERT_TRUE(y.connectTo());
  ASSERT_TRUE(silent.connectTo());  // never says anything: receives nothing, holds no one up
  y.send(hub::frameHeader(hub::Kind::Hello, 0));
  // The order's round trip shows that the hub has taken in y's hello.
  y.send(hub::frameHeader(hub::Kind::Order, 99));
  const auto ready = y.next();
  ASSERT_TRUE(ready && ready->kind == hub::Kind::Granted);
  y.send(hub::frameHeader(hub::Kind::Release, 0));

  // The sender hands its events to its own calendars itself: it gets no copy, only the Done.
  x.send(hub::frameSend(1, anythingChanged(0)));
  const auto atY = y.next();
  ASSERT_TRUE(atY);
  EXPECT_EQ(atY->kind, hub::Kind::Event);
  EXPECT_EQ(atY->body.path, QStringLiteral("/daten"));
  EXPECT_FALSE(x.next(100)) << "no Done while a receiver is still busy, and no copy of its own event";
  y.send(hub::frameAck(atY->number));
  const auto done = x.next();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->kind, hub::Kind::Done);
  EXPECT_EQ(done->number, 1u);

  // Dropped: a broken payload, a body that does not decode, an instance ID that is not
  // the sender's. The connection stays usable.
  x.send(QByteArray("\x03\x00\x00\x00\x09\x01\x02", 7));
  QByteArray truncated = hub::frameSend(2, anythingChanged(0));
  truncated.chop(3);
  truncated[0] = char(truncated.size() - 4);
  x.send(truncated);
  x.send(hub::frameSend(3, anythingChanged(qint32(getpid()) + 1)));
  EXPECT_FALSE(y.next(300));

  // A receiver that goes away does not hold the sender up.
  x.send(hub::frameSend(4, anythingChanged(qint32(getpid()))));
  ASSERT_TRUE(y.next());
  y.socket.abort();
  const auto done4 = x.next();
  ASSERT_TRUE(done4);
  EXPECT_EQ(done4->number, 4u);

  EXPECT_FALSE(silent.next(50));

  // A receiver that does not answer in time is dropped: the sender has its Done within
  // the hub's limit, and later operations no longer wait for it.
  RawClient late;
  ASSERT_TRUE(late.connectTo());
  late.send(hub::frameHeader(hub::Kind::Order, 1));
  ASSERT_TRUE(late.next());
  late.send(hub::frameHeader(hub::Kind::Release, 0));
  QElapsedTimer clock;
  clock.start();
  x.send(hub::frameSend(5, anythingChanged(qint32(getpid()))));
  const auto done5 = x.next();
  ASSERT_TRUE(done5);
  EXPECT_EQ(done5->number, 5u);
  EXPECT_LT(clock.elapsed(), 1000);
  late.socket.waitForDisconnected(1000);
  EXPECT_NE(late.socket.state(), QLocalSocket::ConnectedState);

  // The write order: one holder at a time, the next in line gets it when it is given back.
  RawClient z;
  ASSERT_TRUE(z.connectTo());
  x.send(hub::frameHeader(hub::Kind::Order, 6));
  const auto granted = x.next();
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->kind, hub::Kind::Granted);
  EXPECT_EQ(granted->number, 6u);
  z.send(hub::frameHeader(hub::Kind::Order, 1));
  EXPECT_FALSE(z.next(100));
  x.send(hub::frameHeader(hub::Kind::Release, 0));
  const auto second = z.next();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->kind, hub::Kind::Granted);
  // A holder that keeps it without a word is dropped and the order passes on.
  x.send(hub::frameHeader(hub::Kind::Order, 7));
  const auto third = x.next(3000);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->number, 7u);
  z.socket.waitForDisconnected(1000);
  EXPECT_NE(z.socket.state(), QLocalSocket::ConnectedState);

  silent.socket.abort();
  x.socket.abort();
  ASSERT_TRUE(hubProcess.waitForFinished(10000)) << "the hub ends when idle";
  const QString log = QString::fromUtf8(hubProcess.readAllStandardError());
  EXPECT_EQ(log.count(QStringLiteral("fehlerhafte Nachricht verworfen")), 2) << log.toStdString();
  EXPECT_EQ(log.count(QStringLiteral("fremder Kennung")), 1) << log.toStdString();
}

// Every dropped message adds a line to the hub's log; the log is cut before it grows
// large, its newest lines kept beside it.
TEST(NotifierHub, LogStaysSmall) {
  const QString log = testsupport::sandboxDir() + QStringLiteral("/cycalntf.log");
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray line = "cycalntf: alte Zeile\n";
    for (qint64 written = 0; written < hub::kLogLimit + 1; written += line.size()) f.write(line);
  }
  QProcess hubProcess;
  hubProcess.setStandardErrorFile(log, QIODevice::Append);
  hubProcess.start(testsupport::programDir() + QStringLiteral("/cycalntf"), {});
  ASSERT_TRUE(hubProcess.waitForStarted());
  RawClient x;
  ASSERT_TRUE(x.connectTo());
  for (int i = 0; i < 3; ++i) x.send(QByteArray("\x03\x00\x00\x00\x09\x01\x02", 7));
  QElapsedTimer clock;
  clock.start();
  while (QFileInfo(log).size() > 1000 && clock.elapsed() < 5000) QThread::msleep(20);
  x.socket.abort();
  ASSERT_TRUE(hubProcess.waitForFinished(10000));
  EXPECT_LT(QFileInfo(log).size(), 1000);
  QFile current(log);
  ASSERT_TRUE(current.open(QIODevice::ReadOnly));
  const QByteArray text = current.readAll();
  EXPECT_FALSE(text.contains('\0')) << "writing goes on at the start of the emptied log";
  EXPECT_TRUE(text.contains("fehlerhafte Nachricht verworfen"));
  const QFileInfo kept(log + QStringLiteral(".1"));
  EXPECT_GT(kept.size(), 0);
  EXPECT_LT(kept.size(), hub::kLogLimit);
  EXPECT_LT(QFileInfo(log).size() + kept.size(), 10 * 1024 * 1024);
}

// One hub per user, also when several start at once after one died: the others end at once,
// and every client reaches the one that runs (two hubs would each relay to their own clients
// only, and those would never hear of each other's changes).
TEST(NotifierHub, OfSeveralStartedAtOnceAfterOneDiedOnlyOneRuns) {
  const QString program = testsupport::programDir() + QStringLiteral("/cycalntf");
  QProcess first;
  first.start(program, {});
  ASSERT_TRUE(first.waitForStarted());
  RawClient probe;
  ASSERT_TRUE(probe.connectTo());
  first.kill();
  first.waitForFinished();
  std::vector<std::unique_ptr<QProcess>> hubs;
  for (int i = 0; i < 6; ++i) {
    hubs.push_back(std::make_unique<QProcess>());
    hubs.back()->start(program, {});
  }
  QElapsedTimer clock;
  clock.start();
  int running = 0;
  while (clock.elapsed() < 3000) {
    running = 0;
    for (auto& h : hubs) running += h->state() != QProcess::NotRunning && !h->waitForFinished(10);
    if (running == 1) break;
  }
  EXPECT_EQ(running, 1);
  QFile lock(hub::lockPath());
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  const qint64 named = lock.readLine().trimmed().toLongLong();
  for (auto& h : hubs) {
    if (h->state() != QProcess::NotRunning) {
      EXPECT_EQ(h->processId(), named) << "the lock file names the hub";
    }
  }
  RawClient a, b;
  ASSERT_TRUE(a.connectTo());
  ASSERT_TRUE(b.connectTo());
  a.send(hub::frameHeader(hub::Kind::Hello, 0));
  b.send(hub::frameHeader(hub::Kind::Hello, 0));
  b.send(hub::frameHeader(hub::Kind::Order, 5));
  ASSERT_TRUE(b.next().has_value());  // b is a receiver now
  a.send(hub::frameSend(7, anythingChanged(0)));
  const auto event = b.next();
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->kind, hub::Kind::Event) << "both reach the same hub";
  for (auto& h : hubs) {
    h->kill();
    h->waitForFinished();
  }
}
