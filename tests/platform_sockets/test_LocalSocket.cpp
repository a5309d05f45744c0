// The local socket pair: connecting, lines both ways, large writes whole and in order,
// closes seen once, failures and time-outs; and the same against Qt's local sockets, as
// the notifier hub (a QLocalServer) is the peer of the calendar's connection.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/LocalServer.h"
#include "platform/LocalSocket.h"

using platform::LocalServer;
using platform::LocalSocket;

namespace {

// Runs the event loop until done() holds or ms have passed; done()'s last answer.
bool pumpUntil(int ms, const std::function<bool()>& done) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

QByteArray pattern(qsizetype size) {
  QByteArray data(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) data[i] = char((i * 131 + i / 7) & 0xff);
  return data;
}

class LocalSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testsupport::sandboxDir() + QStringLiteral("/runtime/test.socket");
    ASSERT_TRUE(server_.listen(path_));
  }

  // A client connected to the server and the server's end of it.
  void connectPair() {
    client_ = std::make_unique<LocalSocket>();
    client_->connectToServer(path_);
    ASSERT_TRUE(client_->waitForConnected(1000));
    ASSERT_TRUE(pumpUntil(2000, [this] { return (accepted_ = server_.nextPendingConnection()) != nullptr; }));
    EXPECT_EQ(accepted_->state(), LocalSocket::ConnectedState);
  }

  QString path_;
  LocalServer server_;
  std::unique_ptr<LocalSocket> client_;
  LocalSocket* accepted_ = nullptr;  // child of server_
};

TEST_F(LocalSocketTest, LinesTravelBothWaysAndTheSocketIsThisUsersOwn) {
  int newConnections = 0;
  QObject::connect(&server_, &LocalServer::newConnection, [&] { ++newConnections; });
  connectPair();
  EXPECT_EQ(newConnections, 1);
  EXPECT_EQ(server_.nextPendingConnection(), nullptr);

  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path_).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const int fd = int(client_->socketDescriptor());
  EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
  ucred cred{};
  socklen_t len = sizeof(cred);
  ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len), 0);
  EXPECT_EQ(cred.uid, ::getuid());
  EXPECT_EQ(cred.pid, ::getpid());

  // Client to server through the event loop, with a line split across two writes.
  int readyReads = 0;
  QObject::connect(accepted_, &LocalSocket::readyRead, [&] { ++readyReads; });
  client_->write("activ");
  client_->flush();
  ASSERT_TRUE(pumpUntil(2000, [&] { return accepted_->bytesAvailable() == 5; }));
  EXPECT_FALSE(accepted_->canReadLine());
  client_->write("ate\nzweite Zeile\n");
  client_->flush();
  ASSERT_TRUE(pumpUntil(2000, [&] { return accepted_->bytesAvailable() == 22; }));
  EXPECT_GE(readyReads, 2);
  EXPECT_EQ(accepted_->readLine(64), QByteArray("activate\n"));
  EXPECT_EQ(accepted_->readLine(4), QByteArray("zwei"));
  EXPECT_EQ(accepted_->readAll(), QByteArray("te Zeile\n"));

  // Server to client, taken by a waiting client outside the event loop.
  accepted_->write("Grüß dich\n");
  accepted_->flush();
  ASSERT_TRUE(client_->waitForReadyRead(2000));
  EXPECT_EQ(QString::fromUtf8(client_->readLine(64)), QStringLiteral("Grüß dich\n"));
}

TEST_F(LocalSocketTest, LargeWritesArriveWholeAndInOrder) {
  connectPair();
  const QByteArray big = pattern(1 << 20);
  QByteArray received;
  QObject::connect(accepted_, &LocalSocket::readyRead, [&] { received += accepted_->readAll(); });
  // Far more than the system takes at once; flush() sends what fits and the event loop
  // the rest, after which the next frame follows.
  ASSERT_EQ(client_->write(big), big.size());
  client_->flush();
  EXPECT_GT(client_->bytesToWrite(), 0);
  client_->write("Ende\n");
  ASSERT_TRUE(pumpUntil(10000, [&] { return received.size() >= big.size() + 5; }));
  EXPECT_EQ(client_->bytesToWrite(), 0);
  ASSERT_EQ(received.size(), big.size() + 5);
  EXPECT_TRUE(received.startsWith(big));
  EXPECT_TRUE(received.endsWith("Ende\n"));
}

TEST_F(LocalSocketTest, APeerThatClosesGivesDisconnectedOnceAndWhatItSentStaysReadable) {
  struct Case {
    const char* name;
    bool byWaiting;  // noticed by waitForReadyRead() rather than by the event loop
  } cases[] = {{"event loop", false}, {"waiting", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connectPair();
    int clientGone = 0, serverGone = 0;
    QObject::connect(client_.get(), &LocalSocket::disconnected, [&] { ++clientGone; });
    QObject::connect(accepted_, &LocalSocket::disconnected, [&] { ++serverGone; });
    accepted_->write("tschüss\n");
    accepted_->disconnectFromServer();
    EXPECT_EQ(accepted_->state(), LocalSocket::UnconnectedState);
    EXPECT_EQ(serverGone, 1);
    if (c.byWaiting) {
      while (client_->waitForReadyRead(2000)) {
      }
    } else {
      ASSERT_TRUE(pumpUntil(2000, [&] { return clientGone > 0; }));
    }
    EXPECT_EQ(client_->state(), LocalSocket::UnconnectedState);
    EXPECT_EQ(client_->socketDescriptor(), -1);
    EXPECT_EQ(QString::fromUtf8(client_->readAll()), QStringLiteral("tschüss\n"));
    // Nothing more follows: not from waiting, the event loop, abort() or a write.
    EXPECT_FALSE(client_->waitForReadyRead(50));
    pumpUntil(100, [] { return false; });
    client_->abort();
    EXPECT_EQ(client_->write("x"), -1);
    accepted_->abort();
    EXPECT_EQ(clientGone, 1);
    EXPECT_EQ(serverGone, 1);
    delete accepted_;
  }
}

TEST_F(LocalSocketTest, AbortSaysDisconnectedOnceAndThePeerSeesTheClose) {
  connectPair();
  int clientGone = 0, serverGone = 0;
  QObject::connect(client_.get(), &LocalSocket::disconnected, [&] { ++clientGone; });
  QObject::connect(accepted_, &LocalSocket::disconnected, [&] { ++serverGone; });
  client_->write(pattern(1 << 20));  // dropped unsent
  client_->abort();
  EXPECT_EQ(clientGone, 1);
  EXPECT_EQ(client_->bytesToWrite(), 0);
  ASSERT_TRUE(pumpUntil(2000, [&] { return serverGone > 0; }));
  pumpUntil(100, [] { return false; });
  EXPECT_EQ(clientGone, 1);
  EXPECT_EQ(serverGone, 1);
  // A new connection on the same object works as the first.
  client_->connectToServer(path_);
  ASSERT_TRUE(client_->waitForConnected(1000));
  EXPECT_EQ(client_->bytesAvailable(), 0);
}

TEST_F(LocalSocketTest, WaitingForDataEndsAfterItsTimeAndTheConnectionStays) {
  connectPair();
  for (int ms : {0, 150}) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(client_->waitForReadyRead(ms)) << ms;
    EXPECT_GE(clock.elapsed(), ms - 5) << ms;
    EXPECT_LT(clock.elapsed(), ms + 1000) << ms;
    EXPECT_EQ(client_->state(), LocalSocket::ConnectedState) << ms;
  }
}

TEST(LocalSocket, ConnectingWhereNobodyListensFailsWithinTheTime) {
  const QString dir = testsupport::sandboxDir() + QStringLiteral("/runtime/");
  // A socket file whose listener is gone, as a killed process leaves it.
  const QByteArray stale = QFile::encodeName(dir + QStringLiteral("stale.socket"));
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, stale.constData());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
  }
  QFile plain(dir + QStringLiteral("plain.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const struct {
    const char* name;
    QString path;
  } cases[] = {
      {"missing", dir + QStringLiteral("missing.socket")},
      {"stale", QFile::decodeName(stale)},
      {"not a socket", plain.fileName()},
      {"too long", dir + QString(200, QLatin1Char('x'))},
  };
  for (const auto& c : cases) {
    LocalSocket socket;
    int announced = 0;
    QObject::connect(&socket, &LocalSocket::connected, [&] { ++announced; });
    QObject::connect(&socket, &LocalSocket::disconnected, [&] { ++announced; });
    QElapsedTimer clock;
    clock.start();
    socket.connectToServer(c.path);
    EXPECT_FALSE(socket.waitForConnected(500)) << c.name;
    EXPECT_LT(clock.elapsed(), 600) << c.name;
    EXPECT_EQ(socket.state(), LocalSocket::UnconnectedState) << c.name;
    EXPECT_EQ(socket.socketDescriptor(), -1) << c.name;
    EXPECT_EQ(socket.write("x"), -1) << c.name;
    EXPECT_EQ(announced, 0) << c.name;
  }
}

TEST(LocalSocket, AServerWithAFullQueueIsTriedAgainUntilThereIsRoom) {
  const QByteArray path = QFile::encodeName(testsupport::sandboxDir() + QStringLiteral("/runtime/busy.socket"));
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.constData());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  std::vector<std::unique_ptr<LocalSocket>> queued;
  std::unique_ptr<LocalSocket> waiting;
  for (int i = 0; i < 8 && !waiting; ++i) {
    auto socket = std::make_unique<LocalSocket>();
    socket->connectToServer(QFile::decodeName(path));
    (socket->state() == LocalSocket::ConnectingState ? waiting : queued.emplace_back()) = std::move(socket);
  }
  ASSERT_TRUE(waiting);
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(waiting->waitForConnected(150));
  EXPECT_GE(clock.elapsed(), 145);
  EXPECT_EQ(waiting->state(), LocalSocket::ConnectingState);
  const int first = ::accept(listener, nullptr, nullptr);
  EXPECT_GE(first, 0);
  EXPECT_TRUE(waiting->waitForConnected(2000));
  ::close(first);
  ::close(listener);
}

TEST(LocalServer, ATakenNameIsNotTakenOverAndAStaleOneCanBeCleared) {
  const QString path = testsupport::sandboxDir() + QStringLiteral("/runtime/instance.socket");
  auto first = std::make_unique<LocalServer>();
  ASSERT_TRUE(first->listen(path));
  {
    LocalServer second;
    EXPECT_FALSE(second.listen(path));
  }
  // The second one's failure left the first's file alone.
  LocalSocket probe;
  probe.connectToServer(path);
  EXPECT_TRUE(probe.waitForConnected(1000));
  probe.abort();

  // A server that ends removes its socket file; one that is stopped without that leaves it
  // behind, which blocks the name until removed.
  first.reset();
  EXPECT_FALSE(QFile::exists(path));
  {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, native.constData());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
  }
  LocalServer next;
  EXPECT_FALSE(next.listen(path));
  EXPECT_TRUE(LocalServer::removeServer(path));
  ASSERT_TRUE(next.listen(path));
  // Once another has taken the name, closing leaves the other's file in place.
  ASSERT_TRUE(LocalServer::removeServer(path));
  LocalServer other;
  ASSERT_TRUE(other.listen(path));
  next.close();
  EXPECT_TRUE(QFile::exists(path));
  // No leftovers beside the socket.
  QDir runtime(testsupport::sandboxDir() + QStringLiteral("/runtime"));
  EXPECT_EQ(runtime.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("instance.socket")});
}

// A Qt local server in a thread of its own, answering each frame it reads in full with its
// size, as the notifier hub answers the calendar's frames.
TEST(LocalSocket, WorksWithQtLocalSocketsAtTheOtherEnd) {
  const QString path = testsupport::sandboxDir() + QStringLiteral("/runtime/qt.socket");
  const QByteArray big = pattern(3 << 19);
  std::promise<bool> listening;
  std::thread peer([&] {
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    listening.set_value(server.listen(path));
    if (!server.waitForNewConnection(5000)) return;
    QLocalSocket* s = server.nextPendingConnection();
    QByteArray got;
    while (got.size() < big.size() && (s->bytesAvailable() > 0 || s->waitForReadyRead(5000))) got += s->readAll();
    s->write(got == big ? "ok\n" : "falsch\n");
    s->waitForBytesWritten(5000);
    // Then echoes until the client closes.
    while (s->state() == QLocalSocket::ConnectedState && s->waitForReadyRead(5000)) {
      s->write(s->readAll());
      s->waitForBytesWritten(5000);
    }
  });
  ASSERT_TRUE(listening.get_future().get());
  LocalSocket client;
  client.connectToServer(path);
  ASSERT_TRUE(client.waitForConnected(1000));
  // Sent while waiting for the answer: the whole frame goes out from inside the wait.
  client.write(big);
  client.flush();
  QByteArray answer;
  QDeadlineTimer deadline(10000);
  while (!answer.contains('\n') && !deadline.hasExpired())
    if (client.bytesAvailable() > 0 || client.waitForReadyRead(100)) answer += client.readAll();
  EXPECT_EQ(answer, QByteArray("ok\n"));
  client.write("eins\n");
  client.write("zwei\n");
  ASSERT_TRUE(client.waitForBytesWritten(1000));
  QByteArray echo;
  while (echo.size() < 10 && client.waitForReadyRead(2000)) echo += client.readAll();
  EXPECT_EQ(echo, QByteArray("eins\nzwei\n"));
  client.disconnectFromServer();
  peer.join();
}

}  // namespace
