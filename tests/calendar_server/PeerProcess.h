#pragma once
// Another calendar process for the tests (calendar_peer): commands go to it line by line
// and each answers with one line. While the test waits for an answer, this process keeps
// handling its own events, so the hub's relay between the two goes on.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <signal.h>

namespace caltest {

class PeerProcess {
 public:
  // environment: the peer's own (another runtime folder: a notifier of its own).
  explicit PeerProcess(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(CALENDAR_PEER), {});
  }
  ~PeerProcess() {
    if (m_process.state() == QProcess::NotRunning) return;
    ::kill(pid_t(m_process.processId()), SIGCONT);
    m_process.write("quit\n");
    if (!m_process.waitForFinished(5000)) m_process.kill();
    m_process.waitForFinished();
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // Sends a command without waiting for its answer (line() reads it).
  void send(const QString& command) {
    m_process.write(command.toUtf8() + '\n');
    m_process.waitForBytesWritten(1000);
  }
  // The next answer line; meanwhile this process handles its own events.
  QString line(int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (!m_process.canReadLine() && t.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      m_process.waitForReadyRead(5);
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
  }
  // The next answer line, while this process handles none of its own events (as a program
  // busy with something else): the hub's events for it stay unanswered.
  QString lineWhileBusy(int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (!m_process.canReadLine() && t.elapsed() < ms) m_process.waitForReadyRead(20);
    return QString::fromUtf8(m_process.readLine()).trimmed();
  }
  QString ask(const QString& command) {
    send(command);
    return line();
  }
  void signal(int sig) { ::kill(pid_t(m_process.processId()), sig); }
  // Waits up to ms for the process to end (it killed itself).
  bool ended(int ms) { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms); }

 private:
  QProcess m_process;
};

}  // namespace caltest
