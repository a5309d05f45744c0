#pragma once
// The hub's server: accepts the calendar instances of this user on a local socket and
// relays every operation one sends as an event to all of them (the sender included).
// The sender gets its Done only when every receiver has acknowledged the event, so the
// operation is synchronous for it. A connection becomes a receiver with its first valid
// message; a receiver that does not acknowledge in time is dropped (its calendar catches
// up when it connects again), so a stopped or frozen process holds no one up for long.
// The write order goes to one connection at a time, in the order asked for; a holder that
// keeps it silently for too long is dropped as well. What one read of a client brings (the
// steps of one change, sent together) reaches each other client in one write, so a change
// of several steps is never handed over in parts. The hub ends a short while after its
// last client left.
#include "notifier/HubProtocol.h"

#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QSet>
#include <QTimer>

class QLocalSocket;

namespace hub {

class HubServer : public QObject {
  Q_OBJECT
 public:
  HubServer(int idleMs, int ackTimeoutMs, int holdTimeoutMs, QObject* parent = nullptr);
  ~HubServer() override;

  bool listen(const QString& path, QString* error);

 signals:
  void idle();

 private:
  struct Client {
    QByteArray buffer;
    qint64 pid = 0;
    bool receiver = false;
  };
  struct Operation {
    QLocalSocket* sender = nullptr;
    quint64 seq = 0;
    QSet<QLocalSocket*> pending;
    QTimer* timer = nullptr;
  };

  void onNewConnection();
  void onReadyRead(QLocalSocket* socket);
  void onDisconnected(QLocalSocket* socket);
  void handle(QLocalSocket* socket, const QByteArray& payload);
  void acknowledge(QLocalSocket* socket, quint64 eventId);
  void finish(quint64 eventId);
  void drop(QLocalSocket* socket, const char* why);
  void updateIdle();
  void askOrder(QLocalSocket* socket, quint64 seq);
  void releaseOrder(QLocalSocket* socket);
  void grantNext();
  void holderSpoke(QLocalSocket* socket);
  void holdExpired();
  // Writes a frame to a client; while a client's read is handled, the frames for each
  // client are collected and written together once it is (sendOutgoing).
  void put(QLocalSocket* socket, const QByteArray& frame);
  void sendOutgoing();

  QLocalServer m_server;
  QHash<QLocalSocket*, Client> m_clients;
  QHash<quint64, Operation> m_operations;
  quint64 m_nextEventId = 1;
  QTimer m_idleTimer;
  int m_ackTimeoutMs;
  // the write order
  QLocalSocket* m_holder = nullptr;
  QList<QPair<QLocalSocket*, quint64>> m_waiting;
  QTimer m_holdTimer;
  // Frames collected while a read is handled, per client, in the order put.
  bool m_batching = false;
  QList<QPair<QLocalSocket*, QByteArray>> m_outgoing;
};

}  // namespace hub
