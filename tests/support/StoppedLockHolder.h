#pragma once
// A program that takes a folder's lock (as a save of the calendar does) and is stopped while
// it holds it, as one stopped with Ctrl+Z in the middle of a save.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport {

class StoppedLockHolder {
 public:
  explicit StoppedLockHolder(const QString& folder) {
    m_process.start(QStringLiteral("flock"),
                    {QStringLiteral("-x"), QStringLiteral("-o"), folder, QStringLiteral("sleep"), QStringLiteral("120")});
    m_process.waitForStarted();
    // Held once a try of our own is refused.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QElapsedTimer clock;
    clock.start();
    while (::flock(fd, LOCK_EX | LOCK_NB) == 0 && clock.elapsed() < 10000) {
      ::flock(fd, LOCK_UN);
      QThread::msleep(5);
    }
    ::close(fd);
    ::kill(pid_t(m_process.processId()), SIGSTOP);
  }
  ~StoppedLockHolder() { Go(); }
  StoppedLockHolder(const StoppedLockHolder&) = delete;
  StoppedLockHolder& operator=(const StoppedLockHolder&) = delete;
  // The holder ends, and with it its lock.
  void Go() {
    if (m_process.state() == QProcess::NotRunning) return;
    ::kill(pid_t(m_process.processId()), SIGKILL);
    m_process.waitForFinished();
  }

 private:
  QProcess m_process;
};

}  // namespace testsupport
