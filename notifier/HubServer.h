#pragma once
// The hub's server: accepts the calendar instances of this user on a local socket and
// relays every operation one sends as an event to all of them (the sender included).
// The sender gets its Done only when every receiver has acknowledged the event, so the
// operation is synchronous for it. The hub ends a short while after its last client left.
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
  explicit HubServer(int idleMs, int ackTimeoutMs, QObject* parent = nullptr);
  ~HubServer() override;

  bool listen(const QString& path, QString* error);

 signals:
  void idle();

 private:
  struct Client {
    QByteArray buffer;
    qint64 pid = 0;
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

  QLocalServer m_server;
  QHash<QLocalSocket*, Client> m_clients;
  QHash<quint64, Operation> m_operations;
  quint64 m_nextEventId = 1;
  QTimer m_idleTimer;
  int m_ackTimeoutMs;
};

}  // namespace hub
