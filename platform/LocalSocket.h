#pragma once
// One end of a Unix-domain stream connection to a socket file, on Qt Core alone: the
// program's local channels (the request to a running instance, the calendar's notifier
// hub) need no more than this, and the program so does without Qt Network.
//
// Everything is non-blocking. What is written is queued whole and in order and goes out
// in flush(), in every waitFor…() and whenever the event loop finds the socket writable;
// nothing queued is dropped while the connection lasts. What arrives is read into a buffer
// and announced with readyRead() (never from inside a readyRead() handler: a handler that
// waits sees the data in bytesAvailable()). When the peer closes, disconnected() comes
// once, and what was read before stays readable.
#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

namespace platform {

class LocalServer;

class LocalSocket : public QObject {
  Q_OBJECT
 public:
  enum LocalSocketState { UnconnectedState, ConnectingState, ConnectedState, ClosingState };

  explicit LocalSocket(QObject* parent = nullptr);
  // Closes the connection without signals.
  ~LocalSocket() override;

  // Starts connecting to the socket file at the full path. A missing or refused socket
  // leaves the socket unconnected at once; a server whose queue is full is tried again.
  void connectToServer(const QString& path);
  // Waits up to msecs for the connection; true when connected.
  bool waitForConnected(int msecs);
  LocalSocketState state() const { return m_state; }
  // The connection's descriptor (for SO_PEERCRED), -1 when there is none.
  qintptr socketDescriptor() const { return m_fd; }

  // Queues data for sending; -1 when there is no connection.
  qint64 write(const QByteArray& data);
  // Sends as much of the queue as the system takes now, without waiting; true when
  // anything went out.
  bool flush();
  qint64 bytesToWrite() const { return m_out.size() - m_outDone; }
  // Waits up to msecs until the whole queue is sent; false when nothing was queued, the
  // time ran out or the connection broke.
  bool waitForBytesWritten(int msecs);

  qint64 bytesAvailable() const { return m_in.size(); }
  bool canReadLine() const { return m_in.contains('\n'); }
  QByteArray readAll();
  // Up to and including the first line break, at most maxSize bytes.
  QByteArray readLine(qint64 maxSize);
  // Waits up to msecs (0: only looks) for data; true when some was read. Notices a peer
  // that closed the connection (disconnected()).
  bool waitForReadyRead(int msecs);

  // Closes once the queue is sent.
  void disconnectFromServer();
  // Waits up to msecs until the peer closes the connection.
  bool waitForDisconnected(int msecs);
  // Closes at once and drops both buffers; disconnected() comes when it was connected.
  void abort();

 signals:
  void connected();
  void readyRead();
  void disconnected();

 private:
  friend class LocalServer;
  // Takes over a connection the server accepted.
  void adopt(int fd);
  void tryConnect();
  void becomeConnected();
  // Reads what waits; true when anything came. Sets eof when the peer closed.
  bool readWaiting(bool& eof);
  // Writes what the system takes; false when the connection broke (it is then closed).
  bool writeQueued(bool& wroteAny);
  // Announces new data (and a close seen while reading); false when this object was
  // destroyed by a handler.
  bool announce(bool gotData, bool eof);
  // The peer closed or the connection broke: closes and says so once.
  void closeConnected();
  void closeDescriptor();
  void onReadable();
  void onWritable();
  // One poll() for the connection's events; -1 on an error other than EINTR.
  int pollOnce(short events, int timeoutMs, short& revents) const;

  int m_fd = -1;
  LocalSocketState m_state = UnconnectedState;
  QByteArray m_path;
  bool m_connectInProgress = false;
  QByteArray m_in;
  QByteArray m_out;
  qsizetype m_outDone = 0;
  bool m_inReadyRead = false;
  bool m_moreWhileAnnouncing = false;
  QSocketNotifier m_readNotifier{QSocketNotifier::Read};
  QSocketNotifier m_writeNotifier{QSocketNotifier::Write};
  QTimer m_connectRetry;
};

}  // namespace platform
