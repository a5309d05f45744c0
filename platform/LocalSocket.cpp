/*
 * Carries a byte stream over a non-blocking Unix-domain socket, driven either by the event loop
 * through two notifiers or by the waitFor calls through poll(). Both ways meet in the same
 * helpers: tryConnect() for the connection, writeQueued() for m_out, readWaiting() and announce()
 * for m_in. m_state decides what each of them may do, and closeDescriptor() is the one place that
 * returns it to UnconnectedState. Signal handlers may close or delete the socket, so code that
 * goes on after an emit checks a QPointer or the state first.
 */
#include "platform/LocalSocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr int kConnectRetryMs = 20;
constexpr qsizetype kReadChunk = 64 * 1024;

// QDeadlineTimer gives -1 for a deadline that never expires, which is also poll()'s endless wait.
// Longer times are cut to 2^30 ms, about 12 days, so that they fit an int; callers loop on the
// deadline itself.
int remainingMs(const QDeadlineTimer& deadline) {
  const qint64 left = deadline.remainingTime();
  return left < 0 ? -1 : int(qMin<qint64>(left, 1 << 30));
}

}  // namespace

LocalSocket::LocalSocket(QObject* parent) : QObject(parent) {
  m_readNotifier.setEnabled(false);
  m_writeNotifier.setEnabled(false);
  connect(&m_readNotifier, &QSocketNotifier::activated, this, &LocalSocket::onReadable);
  connect(&m_writeNotifier, &QSocketNotifier::activated, this, &LocalSocket::onWritable);
  m_connectRetry.setSingleShot(true);
  m_connectRetry.setInterval(kConnectRetryMs);
  connect(&m_connectRetry, &QTimer::timeout, this, &LocalSocket::tryConnect);
}

LocalSocket::~LocalSocket() { closeDescriptor(); }

// Does nothing unless unconnected. Old buffers are dropped here, because data read before a close
// stays in m_in until then. A path that is empty or too long leaves the state unconnected, without
// a signal.
void LocalSocket::connectToServer(const QString& path) {
  if (m_state != UnconnectedState) return;
  m_in.clear();
  m_out.clear();
  m_outDone = 0;
  m_path = QFile::encodeName(path);
  if (m_path.isEmpty() || size_t(m_path.size()) >= sizeof(sockaddr_un::sun_path)) return;
  m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_fd < 0) return;
  m_state = ConnectingState;
  m_connectInProgress = false;
  tryConnect();
}

// One step of connecting, called from connectToServer(), the retry timer, onWritable() and
// waitForConnected(). It either starts a connect() or, when m_connectInProgress is set, collects
// the result of the one under way. The state check makes a late call harmless once the attempt has
// ended.
void LocalSocket::tryConnect() {
  if (m_state != ConnectingState) return;
  if (m_connectInProgress) {
    // Finished once the socket is writable; the outcome is in SO_ERROR.
    short revents = 0;
    if (pollOnce(POLLOUT, 0, revents) <= 0) return;
    int error = 0;
    socklen_t len = sizeof(error);
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    m_connectInProgress = false;
    if (error == 0) {
      becomeConnected();
    } else if (error == EAGAIN) {
      m_connectRetry.start();
    } else {
      closeDescriptor();
    }
    return;
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The extra byte is the closing zero; connectToServer() has checked that both fit.
  std::memcpy(addr.sun_path, m_path.constData(), size_t(m_path.size()) + 1);
  int rc;
  do {
    rc = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
  } while (rc != 0 && errno == EINTR);
  if (rc == 0 || errno == EISCONN) {
    becomeConnected();
  } else if (errno == EINPROGRESS || errno == EALREADY) {
    m_connectInProgress = true;
    m_writeNotifier.setSocket(m_fd);
    m_writeNotifier.setEnabled(true);
  } else if (errno == EAGAIN) {
    // The server's queue of waiting connections is full: tried again shortly.
    m_connectRetry.start();
  } else {
    closeDescriptor();  // missing, refused or not a socket
  }
}

// Shared end of connecting and adopting. The state and notifiers are set before connected() is
// emitted, so a handler can already write, read or close. Data queued while connecting is sent
// after the handlers ran, provided that they neither deleted nor closed the socket.
void LocalSocket::becomeConnected() {
  m_state = ConnectedState;
  m_connectRetry.stop();
  m_readNotifier.setSocket(m_fd);
  m_readNotifier.setEnabled(true);
  m_writeNotifier.setSocket(m_fd);
  m_writeNotifier.setEnabled(bytesToWrite() > 0);
  QPointer<LocalSocket> self(this);
  emit connected();
  if (self && m_state == ConnectedState && bytesToWrite() > 0) flush();
}

void LocalSocket::adopt(int fd) {
  m_fd = fd;
  becomeConnected();
}

// Drives tryConnect() without the event loop. With msecs 0 one step is still made, since the
// deadline is tested at the end of the loop; a negative msecs waits without limit.
bool LocalSocket::waitForConnected(int msecs) {
  const QDeadlineTimer deadline(msecs);
  while (m_state == ConnectingState) {
    if (m_connectInProgress) {
      short revents = 0;
      if (pollOnce(POLLOUT, remainingMs(deadline), revents) < 0) break;
      tryConnect();
    } else {
      // Waiting for room in the server's queue.
      const int left = remainingMs(deadline);
      ::poll(nullptr, 0, left < 0 ? kConnectRetryMs : qMin(kConnectRetryMs, left));
      tryConnect();
    }
    if (deadline.hasExpired()) break;
  }
  return m_state == ConnectedState;
}

// Only queues, so the return value is the full size even when the system could take nothing now.
// While connecting, the write notifier is left alone: becomeConnected() enables it for whatever
// has been queued.
qint64 LocalSocket::write(const QByteArray& data) {
  if (m_state != ConnectedState && m_state != ConnectingState) return -1;
  if (data.isEmpty()) return 0;
  m_out.append(data);
  if (m_state == ConnectedState) m_writeNotifier.setEnabled(true);
  return data.size();
}

bool LocalSocket::flush() {
  if (m_state != ConnectedState && m_state != ClosingState) return false;
  bool wroteAny = false;
  writeQueued(wroteAny);
  return wroteAny;
}

// Sends from m_outDone on until the queue is empty or the system's buffer is full. In the second
// case the write notifier stays enabled to continue later; in the first it is disabled, as an idle
// socket is nearly always writable and would wake the event loop without end.
bool LocalSocket::writeQueued(bool& wroteAny) {
  while (m_outDone < m_out.size()) {
    // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE and by default
    // end the process.
    const ssize_t n = ::send(m_fd, m_out.constData() + m_outDone, size_t(m_out.size() - m_outDone), MSG_NOSIGNAL);
    if (n > 0) {
      m_outDone += n;
      wroteAny = true;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      closeConnected();  // the peer is gone
      return false;
    }
  }
  if (m_outDone < m_out.size()) {
    // Sent data is dropped from the front now and then, not on every partial write.
    if (m_outDone >= kReadChunk * 4) {
      m_out.remove(0, m_outDone);
      m_outDone = 0;
    }
    m_writeNotifier.setEnabled(true);
    return true;
  }
  m_out.clear();
  m_outDone = 0;
  m_writeNotifier.setEnabled(false);
  // The close that disconnectFromServer() put off until the last byte was handed over.
  if (m_state == ClosingState) closeConnected();
  return true;
}

bool LocalSocket::waitForBytesWritten(int msecs) {
  if (bytesToWrite() == 0 || (m_state != ConnectedState && m_state != ClosingState)) return false;
  const QDeadlineTimer deadline(msecs);
  while (true) {
    bool wroteAny = false;
    if (!writeQueued(wroteAny)) return false;
    if (bytesToWrite() == 0) return true;
    short revents = 0;
    const int ready = pollOnce(POLLOUT, remainingMs(deadline), revents);
    if (ready < 0 || (ready == 0 && deadline.hasExpired())) return false;
  }
}

QByteArray LocalSocket::readAll() {
  QByteArray all;
  all.swap(m_in);
  return all;
}

// With "ab\ncd" buffered and maxSize 10 this returns "ab\n", and the next call returns "cd"
// although no line break has come; ask canReadLine() first when whole lines matter. A maxSize of 0
// or less sets no limit.
QByteArray LocalSocket::readLine(qint64 maxSize) {
  const qsizetype end = m_in.indexOf('\n');
  qsizetype n = end < 0 ? m_in.size() : end + 1;
  if (maxSize > 0) n = qMin<qsizetype>(n, qsizetype(maxSize));
  const QByteArray line = m_in.left(n);
  m_in.remove(0, n);
  return line;
}

bool LocalSocket::readWaiting(bool& eof) {
  eof = false;
  bool got = false;
  while (m_fd >= 0) {
    const qsizetype old = m_in.size();
    m_in.resize(old + kReadChunk);
    const ssize_t n = ::recv(m_fd, m_in.data() + old, size_t(kReadChunk), 0);
    // Cuts the buffer back to what really came; an error (-1) counts as 0, so earlier data is kept
    // unchanged.
    m_in.resize(old + qMax<ssize_t>(n, 0));
    if (n > 0) {
      got = true;
      if (n < kReadChunk) break;  // most likely all there is; the rest is announced again
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      eof = true;  // closed by the peer, or broken
      break;
    }
  }
  return got;
}

// Handlers may call waitForReadyRead() and so get here again. The inner call then only sets
// m_moreWhileAnnouncing, and the outer loop emits readyRead() once more if data is still unread.
// This keeps handlers from being nested.
bool LocalSocket::announce(bool gotData, bool eof) {
  QPointer<LocalSocket> self(this);
  if (gotData) {
    if (m_inReadyRead) {
      m_moreWhileAnnouncing = true;
    } else {
      // Cleared also when a handler throws, so later data is still announced.
      struct Announcing {
        QPointer<LocalSocket>& socket;
        ~Announcing() {
          if (socket) socket->m_inReadyRead = false;
        }
      } announcing{self};
      m_inReadyRead = true;
      do {
        m_moreWhileAnnouncing = false;
        emit readyRead();
      } while (self && m_moreWhileAnnouncing && m_state == ConnectedState && !m_in.isEmpty());
      if (!self) return false;
    }
  }
  // Comes after readyRead(), so that handlers get the last data before disconnected(). The state
  // is checked because a handler may have closed the socket already.
  if (eof && (m_state == ConnectedState || m_state == ClosingState)) closeConnected();
  return bool(self);
}

void LocalSocket::onReadable() {
  if (m_state != ConnectedState && m_state != ClosingState) return;
  bool eof = false;
  const bool got = readWaiting(eof);
  announce(got, eof);
}

void LocalSocket::onWritable() {
  if (m_state == ConnectingState) {
    m_writeNotifier.setEnabled(false);
    tryConnect();
    return;
  }
  if (m_state != ConnectedState && m_state != ClosingState) return;
  bool wroteAny = false;
  writeQueued(wroteAny);
}

int LocalSocket::pollOnce(short events, int timeoutMs, short& revents) const {
  pollfd p{m_fd, events, 0};
  int rc;
  do {
    rc = ::poll(&p, 1, timeoutMs);
  } while (rc < 0 && errno == EINTR);
  revents = p.revents;
  return rc;
}

// Waits for new data: bytes already in m_in do not count. The queue is sent meanwhile, as the peer
// may be waiting for the request before it answers. One poll() is made even with msecs 0.
bool LocalSocket::waitForReadyRead(int msecs) {
  if (m_state != ConnectedState) return false;
  const QDeadlineTimer deadline(msecs);
  do {
    short events = POLLIN;
    if (bytesToWrite() > 0) events |= POLLOUT;
    short revents = 0;
    const int ready = pollOnce(events, remainingMs(deadline), revents);
    if (ready < 0) return false;
    if (ready == 0) continue;
    if (revents & POLLOUT) {
      bool wroteAny = false;
      if (!writeQueued(wroteAny)) return false;
    }
    if (revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      bool eof = false;
      const bool got = readWaiting(eof);
      // The object is gone here, so only the local result may be used.
      if (!announce(got, eof)) return got;
      if (got) return true;
      if (eof) return false;
    }
    if (m_state != ConnectedState) return false;
  } while (!deadline.hasExpired());
  return false;
}

// While connecting there is nobody to send to, so the queue is dropped. Otherwise ClosingState
// refuses further write() calls while the queue still goes out.
void LocalSocket::disconnectFromServer() {
  if (m_state == UnconnectedState) return;
  if (m_state == ConnectingState) {
    abort();
    return;
  }
  if (m_state == ConnectedState) m_state = ClosingState;
  bool wroteAny = false;
  if (writeQueued(wroteAny) && m_state == ClosingState && bytesToWrite() == 0) closeConnected();
}

// Keeps sending and reading while it waits; data that arrives is announced as usual. Being deleted
// by a handler counts as disconnected.
bool LocalSocket::waitForDisconnected(int msecs) {
  if (m_state == UnconnectedState) return false;
  const QDeadlineTimer deadline(msecs);
  do {
    short events = POLLIN;
    if (bytesToWrite() > 0) events |= POLLOUT;
    short revents = 0;
    const int ready = pollOnce(events, remainingMs(deadline), revents);
    if (ready < 0) return false;
    if (ready > 0 && (revents & POLLOUT)) {
      bool wroteAny = false;
      writeQueued(wroteAny);
    }
    // m_fd is checked again because writeQueued() may just have closed the connection.
    if (ready > 0 && m_fd >= 0 && (revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
      bool eof = false;
      const bool got = readWaiting(eof);
      if (!announce(got, eof)) return true;
    }
    if (m_state == UnconnectedState) return true;
  } while (!deadline.hasExpired());
  return false;
}

void LocalSocket::abort() {
  const bool wasConnected = m_state == ConnectedState || m_state == ClosingState;
  closeDescriptor();
  m_in.clear();
  m_out.clear();
  m_outDone = 0;
  if (wasConnected) emit disconnected();
}

// Unlike abort(), leaves m_in readable. The state is already unconnected when disconnected() is
// emitted, so a further call from a handler emits nothing.
void LocalSocket::closeConnected() {
  const bool wasConnected = m_state == ConnectedState || m_state == ClosingState;
  closeDescriptor();
  m_out.clear();
  m_outDone = 0;
  if (wasConnected) emit disconnected();
}

// Emits nothing and may be called repeatedly. The notifiers go off before the descriptor closes,
// because its number can be reused at once.
void LocalSocket::closeDescriptor() {
  m_connectRetry.stop();
  m_connectInProgress = false;
  m_readNotifier.setEnabled(false);
  m_writeNotifier.setEnabled(false);
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  m_state = UnconnectedState;
}

}  // namespace platform
