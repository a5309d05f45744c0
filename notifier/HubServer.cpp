#include "notifier/HubServer.h"

#include "notifier/HubLog.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace hub {

HubServer::HubServer(int idleMs, int ackTimeoutMs, int holdTimeoutMs, QObject* parent)
    : QObject(parent), m_ackTimeoutMs(ackTimeoutMs) {
  m_holdTimer.setSingleShot(true);
  m_holdTimer.setInterval(holdTimeoutMs);
  connect(&m_holdTimer, &QTimer::timeout, this, &HubServer::holdExpired);
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&m_server, &QLocalServer::newConnection, this, &HubServer::onNewConnection);
  m_idleTimer.setSingleShot(true);
  m_idleTimer.setInterval(idleMs);
  connect(&m_idleTimer, &QTimer::timeout, this, [this] {
    if (m_clients.isEmpty()) emit idle();
  });
}

HubServer::~HubServer() { m_server.close(); }

bool HubServer::listen(const QString& path, QString* error) {
  QLocalServer::removeServer(path);
  if (!m_server.listen(path)) {
    if (error) *error = m_server.errorString();
    return false;
  }
  updateIdle();
  return true;
}

void HubServer::onNewConnection() {
  while (QLocalSocket* socket = m_server.nextPendingConnection()) {
    // Only processes of this user may talk to the hub.
    ucred cred{};
    socklen_t len = sizeof(cred);
    const int fd = int(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
      logLine(QStringLiteral("Verbindung eines fremden Benutzers abgewiesen"));
      socket->abort();
      socket->deleteLater();
      continue;
    }
    m_clients.insert(socket, Client{QByteArray(), qint64(cred.pid)});
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
  }
  updateIdle();
}

void HubServer::onReadyRead(QLocalSocket* socket) {
  auto it = m_clients.find(socket);
  if (it == m_clients.end()) return;
  it->buffer.append(socket->readAll());
  QList<QByteArray> payloads;
  if (!takeFrames(it->buffer, payloads)) {
    drop(socket, "zu lange Nachricht");
    return;
  }
  // The frames a client wrote together (a change of several steps is written in one piece)
  // go on to each other client in one write: a receiver that takes in what arrived finds
  // the whole change, never its first steps alone.
  const bool outer = !m_batching;
  m_batching = true;
  for (const QByteArray& payload : payloads) {
    if (!m_clients.contains(socket)) break;
    handle(socket, payload);
  }
  if (outer) {
    m_batching = false;
    sendOutgoing();
  }
}

void HubServer::put(QLocalSocket* socket, const QByteArray& frame) {
  if (!m_batching) {
    socket->write(frame);
    socket->flush();
    return;
  }
  for (auto& [to, bytes] : m_outgoing) {
    if (to != socket) continue;
    bytes += frame;
    return;
  }
  m_outgoing.append({socket, frame});
}

void HubServer::sendOutgoing() {
  // A client that goes away while written to is let go at once; what that brings about for
  // the others (the Done of an operation that waited for it) follows in the next round, so
  // each client's frames keep their order.
  m_batching = true;
  while (!m_outgoing.isEmpty()) {
    const QList<QPair<QLocalSocket*, QByteArray>> outgoing = std::exchange(m_outgoing, {});
    for (const auto& [socket, bytes] : outgoing) {
      if (!m_clients.contains(socket)) continue;  // dropped meanwhile
      socket->write(bytes);
      socket->flush();
    }
  }
  m_batching = false;
}

void HubServer::handle(QLocalSocket* socket, const QByteArray& payload) {
  const auto message = decodePayload(payload);
  if (!message) {
    logLine(QStringLiteral("fehlerhafte Nachricht verworfen (%1 Bytes)").arg(payload.size()));
    return;
  }
  auto client = m_clients.find(socket);
  if (client == m_clients.end()) return;
  // Whoever speaks the protocol takes part from now on.
  client->receiver = true;
  holderSpoke(socket);
  switch (message->kind) {
    case Kind::Ack: acknowledge(socket, message->number); return;
    case Kind::Hello: return;
    case Kind::Order: askOrder(socket, message->number); return;
    case Kind::Release: releaseOrder(socket); return;
    case Kind::Send: break;
    default: logLine(QStringLiteral("unerwartete Nachricht verworfen")); return;
  }
  // The instance ID is the sending process's own (0 while it starts up).
  const qint64 pid = client->pid;
  if (message->body.instanceId != 0 && message->body.instanceId != pid) {
    logLine(QStringLiteral("Nachricht mit fremder Kennung verworfen"));
    return;
  }
  const quint64 eventId = m_nextEventId++;
  Operation op;
  op.sender = socket;
  op.seq = message->number;
  const qint64 sentAt = monotonicMs();
  const QByteArray event = frameEvent(eventId, message->body.op, message->rawBody, sentAt);
  // The sending process hands the event to its own calendars itself.
  for (auto c = m_clients.cbegin(); c != m_clients.cend(); ++c) {
    if (!c->receiver || c.key() == socket) continue;
    put(c.key(), event);
    op.pending.insert(c.key());
  }
  if (op.pending.isEmpty()) {  // nobody else to tell
    put(socket, frameDone(op.seq));
    return;
  }
  op.timer = new QTimer(this);
  op.timer->setSingleShot(true);
  // A receiver that wakes up judges an event by the time it was sent: it must find every
  // event of a drop at least the acknowledgement time old, so the drop never comes early.
  op.timer->setTimerType(Qt::PreciseTimer);
  connect(op.timer, &QTimer::timeout, this, [this, eventId, sentAt] {
    // Who has not answered by now is stopped or stuck: it is dropped, and catches up with
    // what it missed when its calendar connects again.
    const auto it = m_operations.constFind(eventId);
    if (it == m_operations.constEnd()) return;
    const qint64 left = sentAt + m_ackTimeoutMs - monotonicMs();
    if (left > 0) {
      it->timer->start(int(left));
      return;
    }
    const QList<QLocalSocket*> late = it->pending.values();
    logLine(QStringLiteral("Zeitüberschreitung beim Weiterleiten von Ereignis %1").arg(eventId));
    for (QLocalSocket* socket : late)
      if (m_clients.contains(socket)) drop(socket, "keine Bestätigung");
    finish(eventId);
  });
  op.timer->start(m_ackTimeoutMs);
  m_operations.insert(eventId, op);
}

void HubServer::askOrder(QLocalSocket* socket, quint64 seq) {
  if (socket == m_holder) {  // asked again: it has it
    put(socket, frameHeader(Kind::Granted, seq));
    return;
  }
  m_waiting.append({socket, seq});
  grantNext();
}

void HubServer::releaseOrder(QLocalSocket* socket) {
  if (socket != m_holder) return;
  m_holder = nullptr;
  m_holdTimer.stop();
  grantNext();
}

void HubServer::grantNext() {
  if (m_holder || m_waiting.isEmpty()) return;
  const auto [socket, seq] = m_waiting.takeFirst();
  m_holder = socket;
  put(socket, frameHeader(Kind::Granted, seq));
  m_holdTimer.start();
}

void HubServer::holderSpoke(QLocalSocket* socket) {
  if (socket == m_holder) m_holdTimer.start();
}

void HubServer::holdExpired() {
  if (!m_holder) return;
  // While its own operation waits for the others, the holder is not the one who is late.
  for (const Operation& op : std::as_const(m_operations)) {
    if (op.sender == m_holder) {
      m_holdTimer.start();
      return;
    }
  }
  drop(m_holder, "Schreibrecht zu lange gehalten");
}

void HubServer::acknowledge(QLocalSocket* socket, quint64 eventId) {
  auto it = m_operations.find(eventId);
  if (it == m_operations.end()) return;  // late acknowledgement after a time-out
  it->pending.remove(socket);
  if (it->pending.isEmpty()) finish(eventId);
}

void HubServer::finish(quint64 eventId) {
  const auto it = m_operations.find(eventId);
  if (it == m_operations.end()) return;
  const Operation op = *it;
  m_operations.erase(it);
  if (op.timer) op.timer->deleteLater();
  if (op.sender && m_clients.contains(op.sender)) {
    put(op.sender, frameDone(op.seq));
  }
}

void HubServer::onDisconnected(QLocalSocket* socket) {
  if (!m_clients.remove(socket)) return;
  m_outgoing.removeIf([socket](const QPair<QLocalSocket*, QByteArray>& o) { return o.first == socket; });
  m_waiting.removeIf([socket](const QPair<QLocalSocket*, quint64>& w) { return w.first == socket; });
  if (socket == m_holder) {
    m_holder = nullptr;
    m_holdTimer.stop();
    grantNext();
  }
  QList<quint64> finished;
  for (auto it = m_operations.begin(); it != m_operations.end(); ++it) {
    it->pending.remove(socket);
    if (it->sender == socket) it->sender = nullptr;
    if (it->pending.isEmpty()) finished << it.key();
  }
  for (quint64 id : finished) finish(id);
  socket->deleteLater();
  updateIdle();
}

void HubServer::drop(QLocalSocket* socket, const char* why) {
  logLine(QStringLiteral("Verbindung getrennt: %1").arg(QString::fromLatin1(why)));
  socket->abort();  // emits disconnected
  onDisconnected(socket);
}

void HubServer::updateIdle() {
  if (m_clients.isEmpty()) m_idleTimer.start();
  else m_idleTimer.stop();
}

}  // namespace hub
