// The notifier hub as a process: relay to every client with the sender's Done only after
// all receivers acknowledged, and malformed or foreign messages dropped and logged.
#include "CalendarFixture.h"

#include "notifier/HubLog.h"
#include "notifier/HubProtocol.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <unistd.h>

namespace {

// A bare client that speaks the hub's frames.
struct RawClient {
  QLocalSocket socket;
  QByteArray buffer;
  QList<hub::Message> received;

  bool connectTo() {
    for (int i = 0; i < 100; ++i) {
      socket.connectToServer(hub::socketPath());
      if (socket.waitForConnected(200)) return true;
      QThread::msleep(50);
    }
    return false;
  }
  void send(const QByteArray& frame) {
    socket.write(frame);
    socket.flush();
  }
  // Waits up to ms for the next message.
  std::optional<hub::Message> next(int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (received.isEmpty() && t.elapsed() < ms) {
      socket.waitForReadyRead(50);
      buffer.append(socket.readAll());
      QList<QByteArray> payloads;
      hub::takeFrames(buffer, payloads);
      for (const QByteArray& p : payloads)
        if (auto m = hub::decodePayload(p)) received << *m;
    }
    if (received.isEmpty()) return std::nullopt;
    return received.takeFirst();
  }
};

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
  RawClient x, y;
  ASSERT_TRUE(x.connectTo());
  ASSERT_TRUE(y.connectTo());

  x.send(hub::frameSend(1, anythingChanged(0)));
  const auto atX = x.next(), atY = y.next();
  ASSERT_TRUE(atX && atY);
  EXPECT_EQ(atX->kind, hub::Kind::Event);
  EXPECT_EQ(atY->body.path, QStringLiteral("/daten"));
  x.send(hub::frameAck(atX->number));
  EXPECT_FALSE(x.next(300)) << "no Done while a receiver is still busy";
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
  const auto own = x.next();
  ASSERT_TRUE(own);
  x.send(hub::frameAck(own->number));
  const auto done4 = x.next();
  ASSERT_TRUE(done4);
  EXPECT_EQ(done4->number, 4u);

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
