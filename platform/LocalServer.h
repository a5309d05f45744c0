#pragma once
// Listens on a Unix-domain socket file for LocalSocket connections, on Qt Core alone.
// The socket file is made for its owner only (it is bound inside a private folder, made
// owner-only there and then put in place), and listening fails while the name is taken,
// also by a socket file that nobody answers on any more (removeServer() clears that).
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>

#include <sys/types.h>

#include <deque>

namespace platform {

class LocalSocket;

class LocalServer : public QObject {
  Q_OBJECT
 public:
  explicit LocalServer(QObject* parent = nullptr);
  // Stops listening (see close()).
  ~LocalServer() override;

  // Listens on the socket file at the full path; false when the name is taken or the file
  // cannot be made.
  bool listen(const QString& path);
  bool isListening() const { return m_fd >= 0; }
  // Stops listening and removes the socket file, unless another has taken its name since.
  void close();
  // A waiting connection, owned by the server (its parent) until given another owner;
  // nullptr when none waits.
  LocalSocket* nextPendingConnection();
  // Removes a socket file left behind, so the name can be listened on again.
  static bool removeServer(const QString& path);

 signals:
  void newConnection();

 private:
  void onIncoming();

  int m_fd = -1;
  QString m_path;
  dev_t m_device = 0;
  ino_t m_inode = 0;
  QSocketNotifier m_notifier{QSocketNotifier::Read};
  std::deque<QPointer<LocalSocket>> m_pending;  // children of the server
};

}  // namespace platform
