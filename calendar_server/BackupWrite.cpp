#include "calendar_server/BackupWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <cerrno>
#include <unistd.h>

#include <optional>

#include "platform/AtomicFile.h"
#include "platform/OwnFile.h"

namespace cycalendar {
namespace {

// A temporary file this old belongs to no save still running.
constexpr qint64 kStaleTempSeconds = 60;

std::optional<struct stat> statOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return st;
}

// A month file ("0.kmf", "202604.kmf") or the task list.
bool isDataFileName(const QString& name) {
  static const QRegularExpression data(QStringLiteral("^([0-9]{5,6}\\.kmf|0\\.kmf|tasks\\.ktf)$"));
  return data.match(name).hasMatch();
}

// The first name path & ".defekt." & n that is free.
QString freeKeptName(const QString& path) {
  for (int n = 1;; ++n) {
    const QString kept = path + QStringLiteral(".defekt.") + QString::number(n);
    if (!statOf(kept)) return kept;
  }
}

}  // namespace

QString BackupWrite::backupName(const QString& path) {
  for (int n = 1;; ++n) {
    const QString candidate = path + QLatin1Char('.') + QString::number(n);
    if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
  }
}

bool BackupWrite::write(const QString& dataPath, const QByteArray& bytes) {
  finish();
  // A link or anything else but a file of the folder's own is never written through.
  const QString& path = dataPath;
  const platform::OwnFileState state = platform::ownFileState(path);
  if (state == platform::OwnFileState::Link || state == platform::OwnFileState::Other) return false;
  if (state == platform::OwnFileState::Regular) {
    // A second name of the old file (a copy where hard links are not possible). Other
    // processes may save the same file at the same moment and take the name first.
    for (int attempt = 0; attempt < 100 && m_backup.isEmpty(); ++attempt) {
      const QString backup = backupName(path);
      if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0) {
        m_backup = backup;
      } else if (errno == EEXIST) {
        continue;
      } else if (QFile::copy(path, backup)) {
        m_backup = backup;
      } else if (!QFileInfo::exists(backup)) {
        return false;
      }
    }
    if (m_backup.isEmpty()) return false;
  }
  // A new file under a name of the program's own takes the old one's place in one step.
  if (platform::writeOwnFile(path, bytes) != platform::OwnWrite::Written) {
    finish();  // the old file was not touched
    return false;
  }
  m_path = path;
  removeLeftovers(path, m_backup);
  return true;
}

QString BackupWrite::keep() {
  QString backup;
  backup.swap(m_backup);
  if (backup.isEmpty()) return backup;
  // Under a name of its own, which no later clean-up takes for a leftover.
  const QString kept = freeKeptName(m_path);
  if (QFile::rename(backup, kept)) return kept;
  return backup;  // it stays under its backup name
}

QString BackupWrite::keepAside(const QString& dataPath) {
  const QString& path = dataPath;
  const auto current = statOf(path);
  if (!current || !S_ISREG(current->st_mode)) return QString();
  const QString kept = freeKeptName(path);
  if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0) return kept;
  return QFile::copy(path, kept) ? kept : QString();
}

void BackupWrite::finish() {
  if (m_backup.isEmpty()) return;
  platform::removeOwnFile(m_backup);  // a failure here is ignored
  m_backup.clear();
}

void BackupWrite::removeLeftovers(const QString& dataPath, const QString& inUse, bool keepNewest) {
  const QString& path = dataPath;
  const QFileInfo info(path);
  const QDir dir = info.dir();
  const auto current = statOf(path);
  const QString name = QRegularExpression::escape(info.fileName());
  const QRegularExpression numbered(QStringLiteral("^") + name + QStringLiteral("\\.[0-9]+$"));
  const QStringList names = dir.entryList({info.fileName() + QStringLiteral(".*"), QStringLiteral(".~*")},
                                          QDir::Files | QDir::Hidden | QDir::System);

  QString newest;
  qint64 newestTime = 0;
  QStringList older;
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  for (const QString& entry : names) {
    const QString full = dir.filePath(entry);
    if (full == inUse) continue;
    const auto st = statOf(full);
    if (!st || !S_ISREG(st->st_mode)) continue;
    if (numbered.match(entry).hasMatch()) {
      // A second name of the file as it is now holds nothing the file does not.
      if (current && st->st_dev == current->st_dev && st->st_ino == current->st_ino) {
        QFile::remove(full);
        continue;
      }
      const qint64 time = qint64(st->st_mtim.tv_sec) * 1000000000LL + st->st_mtim.tv_nsec;
      if (newest.isEmpty() || time > newestTime ||
          (time == newestTime && entry.section(QLatin1Char('.'), -1).toLongLong() >
                                     QFileInfo(newest).fileName().section(QLatin1Char('.'), -1).toLongLong())) {
        if (!newest.isEmpty()) older << newest;
        newest = full;
        newestTime = time;
      } else {
        older << full;
      }
    } else if (QString of; platform::isTemporaryName(entry, &of) && of == info.fileName() &&
                          now - qint64(st->st_mtim.tv_sec) >= kStaleTempSeconds) {
      platform::removeOwnFile(full);
    }
  }
  for (const QString& file : older) QFile::remove(file);
  if (!keepNewest && !newest.isEmpty()) QFile::remove(newest);
}

void BackupWrite::removeTemporaries(const QString& folder) {
  // Only the program's own names: a user's copy ("tasks.ktf.backup", "202604.kmf.kopie1")
  // stays whatever its name and age.
  const QDir dir(folder);
  const QStringList names = dir.entryList({QStringLiteral(".~*")}, QDir::Files | QDir::Hidden | QDir::System);
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  for (const QString& entry : names) {
    QString of;
    if (!platform::isTemporaryName(entry, &of)) continue;
    const auto st = statOf(dir.filePath(entry));
    if (!st || !S_ISREG(st->st_mode)) continue;
    // A month or the task list is written under the lock only: its temporary file belongs
    // to no save still running. The other files' may be younger than a running write.
    if (isDataFileName(of) || now - qint64(st->st_mtim.tv_sec) >= kStaleTempSeconds)
      platform::removeOwnFile(dir.filePath(entry));
  }
}

}  // namespace cycalendar
