#include "calendar_server/BackupWrite.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "platform/AtomicFile.h"

namespace cycalendar {

QString BackupWrite::backupName(const QString& path) {
  for (int n = 1;; ++n) {
    const QString candidate = path + QLatin1Char('.') + QString::number(n);
    if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
  }
}

bool BackupWrite::write(const QString& path, const QByteArray& bytes) {
  finish();
  if (QFileInfo::exists(path)) {
    const QString backup = backupName(path);
    // A second name of the old file (a copy where hard links are not possible).
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) != 0 &&
        !QFile::copy(path, backup))
      return false;
    m_backup = backup;
  }
  if (!platform::writeFileAtomic(path, bytes)) {
    finish();  // the old file was not touched
    return false;
  }
  return true;
}

QString BackupWrite::keep() {
  QString kept;
  kept.swap(m_backup);
  return kept;
}

void BackupWrite::finish() {
  if (m_backup.isEmpty()) return;
  QFile::remove(m_backup);  // a failure here is ignored
  m_backup.clear();
}

}  // namespace cycalendar
