#include "calendar_server/FolderLock.h"

#include "calendar_server/CalendarWait.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/modCalendar.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cycalendar {
namespace {

// The locks this process holds, one per folder (by device and inode: two spellings of
// one folder share it). A second descriptor of the same folder would wait for the first.
struct Held {
  int fd = -1;
  int depth = 0;
  QList<std::pair<QString, platform::MsgIcon>> messages;
};

QHash<QString, Held>& heldLocks() {
  static QHash<QString, Held> locks;
  return locks;
}

// The messages told so far.
QSet<QString>& toldMessages() {
  static QSet<QString> told;
  return told;
}

QString keyOf(const QString& folder) {
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return QString();
  return QString::number(st.st_dev) + u':' + QString::number(st.st_ino);
}

// The limits of a wait (tests set others).
int g_waitMs = FolderLock::kWaitMs;
int g_shortWaitMs = FolderLock::kShortWaitMs;

// The folders whose last wait gave up: until the lock is had again, waits are short.
QSet<QString>& stuckFolders() {
  static QSet<QString> stuck;
  return stuck;
}

// Takes the lock on a new descriptor of the folder; -1 when it could not be had in time
// (busy: another process kept it).
int lockFolder(const QString& folder, const QString& key, bool mayWait, bool& busy) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    stuckFolders().remove(key);
    return fd;
  }
  if (!mayWait) {
    ::close(fd);
    busy = true;
    return -1;
  }
  const int limit = stuckFolders().contains(key) ? g_shortWaitMs : g_waitMs;
  WaitForOthers wait;
  QElapsedTimer alive;
  alive.start();
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      ::close(fd);
      return -1;
    }
    if (wait.Elapsed() > limit) {
      ::close(fd);
      stuckFolders().insert(key);
      busy = true;
      return -1;
    }
    // The hub takes the write order from a holder that says nothing for a second.
    if (alive.elapsed() >= 200) {
      NotifierHub::GetHubIfAny().KeepOrderAlive();
      alive.restart();
    }
    wait.Tick();
    QThread::msleep(2);
  }
  stuckFolders().remove(key);
  return fd;
}

}  // namespace

FolderLock::FolderLock(const QString& folder, bool wait) {
  if (WaitForOthers::InHost()) {
    m_busy = true;  // asked for while this process waits (for this very lock, perhaps)
    return;
  }
  QDir().mkpath(folder);  // a calendar's first save makes its folder
  m_folder = keyOf(folder);
  if (m_folder.isEmpty()) return;
  Held& held = heldLocks()[m_folder];
  if (held.depth == 0) {
    held.fd = lockFolder(folder, m_folder, wait, m_busy);
    if (held.fd < 0) {
      heldLocks().remove(m_folder);
      return;
    }
  }
  ++held.depth;
  m_held = true;
}

FolderBusy::FolderBusy()
    : CalendarError(("Der Kalender wird gerade von einem anderen Programm gespeichert. " + FolderLock::BusyText()).toStdString()) {}

QString FolderLock::BusyText() {
  return QStringLiteral("Ein anderes Programm speichert den Kalender seit über %1 Sekunden und gibt ihn nicht frei.")
      .arg(g_waitMs / 1000);
}

void FolderLock::SetWaitLimits(int waitMs, int shortWaitMs) {
  g_waitMs = waitMs > 0 ? waitMs : kWaitMs;
  g_shortWaitMs = shortWaitMs > 0 ? shortWaitMs : kShortWaitMs;
  stuckFolders().clear();
}

FolderLock::~FolderLock() {
  if (!m_held) return;
  auto it = heldLocks().find(m_folder);
  if (it == heldLocks().end() || --it->depth > 0) return;
  ::close(it->fd);  // lets the lock go
  const auto messages = it->messages;
  heldLocks().erase(it);
  for (const auto& [text, icon] : messages) platform::messageBox(text, kMessageTitle, platform::MbOk, icon);
}

void FolderLock::tellAfterwards(const QString& folder, const QString& text, bool once, platform::MsgIcon icon) {
  if (once && toldMessages().contains(text)) return;
  toldMessages().insert(text);
  const auto it = heldLocks().find(keyOf(folder));
  if (it == heldLocks().end()) {
    platform::messageBox(text, kMessageTitle, platform::MbOk, icon);
    return;
  }
  if (!it->messages.contains(std::pair(text, icon))) it->messages.append(std::pair(text, icon));
}

}  // namespace cycalendar
